// What the build writes into the site's files from the module's own names
// (web_names.cpp): each move's number and the game's words for the page's
// scripts (names.js), and for the page itself (index.html) the mode links,
// one for each word and one for both, and the keys that go fullscreen on the
// title card. The names are read once from the module, run here in node.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";

// { moves, words, fullscreenKeys } of the module in moduleDir.
export async function readNames(moduleDir) {
  const createPlasmaworm = createRequire(import.meta.url)(path.resolve(moduleDir, "plasmaworm.js"));
  const module = await createPlasmaworm({ wasmBinary: readFileSync(path.join(moduleDir, "plasmaworm.wasm")) });
  const names = module._web_names();
  return JSON.parse(new TextDecoder().decode(module.HEAPU8.subarray(names, module.HEAPU8.indexOf(0, names))));
}

const html = text => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/"/g, "&quot;");

// Each file's places for names, by the text that holds the place in the
// file as written, and the text the build puts there.
export function namePlaces({ moves, words, fullscreenKeys }) {
  const link = (query, text, title = null) =>
    ` · <a href="${html(query)}"${title ? ` title="${html(title)}"` : ""}>${html(text)}</a>`;
  const modes = words.map(({ word, shows }) => link(`?${word}`, word, shows)).join("") +
    link(`?${words.map(({ word }) => word).join("&")}`, "both");
  // The first key on every card; the others where the card has room for details.
  const [first, ...others] = fullscreenKeys.map(key => `<kbd>${html(key)}</kbd>`);
  const keys = others.length === 0 ? first : `${first}<span class="detail"> or ${others.join(" or ")}</span>`;
  return {
    "index.html": { "<!-- the mode links -->": modes, "<!-- the fullscreen keys -->": keys },
    "names.js": { "/* the moves */ {}": JSON.stringify(moves),
                  "/* the words */ []": JSON.stringify(words.map(({ word }) => word)) },
  };
}
