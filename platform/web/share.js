// After a game: a link that plays it again on this page, opening on the
// title card (#watch); a button that copies the link; and the game's key
// script, for plasmaworm-replay --keys @FILE.

export const opensOnTitleCard = () => location.hash === "#watch";

// The keys, [frame, code] in frame order, as FRAME:CODE items.
const plainScript = keys => keys.map(([frame, code]) => `${frame}:${code}`).join(",");

// The compact item: "~" and base64url of, key by key, the frames since the
// key before as an unsigned LEB128 number, then the code.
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

// The game's words and keys, the shorter form of the script, on the end's links.
export function offerReplay(words, keys) {
  const plain = plainScript(keys), compact = compactScript(keys);
  const url = new URL(location.href);
  url.search = [...words.map(encodeURIComponent), `keys=${compact.length < plain.length ? compact : plain}`].join("&");
  url.hash = "#watch";
  document.getElementById("watch").href = document.getElementById("share").dataset.link = url.href;
  const script = document.getElementById("script");
  URL.revokeObjectURL(script.href);
  script.href = URL.createObjectURL(new Blob([`${plain}\n`], { type: "text/plain" }));
}

// Where the page may not write to the clipboard, the link is shown instead.
export function attachShare(button, status) {
  button.addEventListener("click", async event => {
    event.stopPropagation();
    try {
      await navigator.clipboard.writeText(button.dataset.link);
      status.textContent = "Link copied.";
    } catch {
      status.textContent = button.dataset.link;
    }
  });
}
