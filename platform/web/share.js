// After a game, the way to see it again: a link that plays it on this page,
// a button that copies the link, and the game's key script to download, the
// same script plasmaworm-replay --keys @FILE plays. A link opens on the
// title card (#watch) and plays the game once the visitor starts it.

const Watch = "#watch";

// True for an address made by watchLink: a game to start on the visitor's move.
export function opensOnTitleCard() {
  return location.hash === Watch;
}

// This page with the game's words and its keys, in the shorter form of the
// script: the compact one for all but the shortest games.
export function watchLink(words, plain, compact) {
  const url = new URL(location.href);
  const script = compact.length < plain.length ? compact : plain;
  url.search = [...words.map(encodeURIComponent), `keys=${script}`].join("&");
  url.hash = Watch;
  return url.href;
}

let scriptUrl = null;

// Fills the end's links with the game that has just ended: its words and
// its keys, as the module handed them over.
export function offerReplay(words, { plain, compact }) {
  const link = watchLink(words, plain, compact);
  document.getElementById("watch").href = link;
  document.getElementById("share").dataset.link = link;
  if (scriptUrl) URL.revokeObjectURL(scriptUrl);
  scriptUrl = URL.createObjectURL(new Blob([`${plain}\n`], { type: "text/plain" }));
  document.getElementById("script").href = scriptUrl;
}

// Share copies the link; where the page may not write to the clipboard, the
// link is shown to copy by hand.
export function attachShare(button, status) {
  button.addEventListener("click", async event => {
    event.stopPropagation();
    const link = button.dataset.link;
    try {
      await navigator.clipboard.writeText(link);
      status.textContent = "Link copied.";
    } catch {
      status.textContent = link;
    }
  });
}
