// After a game: a link to play it again, opening on the title card; a button
// to copy it; and its key script, for plasmaworm-replay --keys @FILE.

export const opensOnTitleCard = () => location.hash === "#watch";

// The keys, [frame, code] in frame order, as FRAME:CODE items.
const plainScript = keys => keys.map(([frame, code]) => `${frame}:${code}`).join(",");

// The compact item: "~", base64url of each key's frames since the last as
// LEB128, then its code.
function compactScript(keys) {
  let bytes = "", previous = 0;
  for (const [frame, code] of keys) {
    let gap = frame - previous;
    for (; gap >= 128; gap = Math.floor(gap / 128)) bytes += String.fromCharCode(gap % 128 + 128);
    bytes += String.fromCharCode(gap, code);
    previous = frame;
  }
  return "~" + btoa(bytes).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

// The game's words and keys, in the shorter form, on the end's links.
export function offerReplay(words, keys) {
  const plain = plainScript(keys), compact = compactScript(keys);
  const url = new URL(location.href);
  url.search = [...words.map(encodeURIComponent), `keys=${compact.length < plain.length ? compact : plain}`].join("&");
  url.hash = "#watch";
  document.getElementById("watch").href = document.getElementById("share").dataset.link = url.href;
  const script = document.getElementById("script");
  URL.revokeObjectURL(script.href);
  script.href = URL.createObjectURL(new Blob([`${plain}\n`]));
}

// Without the clipboard, the link is shown.
export function attachShare(button, status) {
  button.addEventListener("click", async event => {
    event.stopPropagation();
    try {
      await navigator.clipboard.writeText(button.dataset.link);
      status.textContent = "Copied.";
    } catch {
      status.textContent = button.dataset.link;
    }
  });
}
