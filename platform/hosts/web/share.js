// After a game: a link to play it again, opening on the title card; a button
// to share it; and the kept game, for plasmaworm-replay --game FILE.

export const opensOnTitleCard = () => location.hash === "#watch";

// The page's address for the words, and the key script when one is given.
export function gameAddress(words, script = null) {
  const url = new URL(location.href);
  url.search = [...words.map(encodeURIComponent), ...(script === null ? [] : [`keys=${script}`])].join("&");
  url.hash = "";
  return url.href;
}

// The game's words and its key script, in the shorter form, on the end's
// links; the kept game, words and keys, to download, named for its mode and
// the time it ended.
export function offerReplay(words, script, keptGame) {
  // A game of no keys is the compact item of none: keys= alone is no script.
  const link = `${gameAddress(words, script || "~")}#watch`;
  document.getElementById("watch").href = document.getElementById("share").dataset.link = link;
  const download = document.getElementById("kept-game");
  URL.revokeObjectURL(download.href);
  download.href = URL.createObjectURL(new Blob([keptGame]));
  download.download = keptGameName(keptGame, new Date());
}

// As the desktop names its pictures, the mode (the kept game's words: line)
// after the name, "normal" for none: plasmaworm-normal-2026-12-25-143726.pwgame.
function keptGameName(keptGame, end) {
  const mode = keptGame.match(/^words:(.*)$/m)[1].trim().replace(" ", "-") || "normal";
  const two = number => String(number).padStart(2, "0");
  const date = `${end.getFullYear()}-${two(end.getMonth() + 1)}-${two(end.getDate())}`;
  return `plasmaworm-${mode}-${date}-${two(end.getHours())}${two(end.getMinutes())}${two(end.getSeconds())}.pwgame`;
}

// The share sheet where the browser has one; elsewhere the link is copied,
// and without the clipboard it is shown.
export function attachShare(button, status) {
  button.addEventListener("click", async event => {
    event.stopPropagation();
    const link = button.dataset.link;
    status.textContent = "";
    if (navigator.share) {
      try {
        return await navigator.share({ title: "plasmaworm", url: link });
      } catch (error) {
        // Put away by the visitor: nothing more to do.
        if (error.name === "AbortError") return;
      }
    }
    try {
      await navigator.clipboard.writeText(link);
      status.textContent = "Copied.";
    } catch {
      status.textContent = link;
    }
  });
}
