// After a game: a link to play it again, opening on the title card; a button
// to copy it; and the kept game, for plasmaworm-replay --game FILE.

export const opensOnTitleCard = () => location.hash === "#watch";

// The game's words and its key script, in the shorter form, on the end's
// links; the kept game, words and keys, to download.
export function offerReplay(words, script, keptGame) {
  const url = new URL(location.href);
  // A game of no keys is the compact item of none: keys= alone is no script.
  url.search = [...words.map(encodeURIComponent), `keys=${script || "~"}`].join("&");
  url.hash = "#watch";
  document.getElementById("watch").href = document.getElementById("share").dataset.link = url.href;
  const download = document.getElementById("kept-game");
  URL.revokeObjectURL(download.href);
  download.href = URL.createObjectURL(new Blob([keptGame]));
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
