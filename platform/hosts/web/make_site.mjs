// Writes the site of one build: the page's files and the module's, each
// reference from one to another carrying the build's version (?v=...), so
// that a page only ever loads the files of its own build, whatever the
// browser or the offline copy kept of an older one. The version is a hash of
// everything the site is made of, these scripts too. The module's names are
// written into the page's files (site_names.mjs), and the list of the site's
// files into the service worker, which keeps them. The scripts are minified
// with Debian's terser and the page's HTML and CSS lose their comments and
// indents.
//   node make_site.mjs PAGE_DIR MODULE_DIR SITE_DIR FILE...
// FILE... are the page's files in PAGE_DIR; MODULE_DIR holds plasmaworm.js
// and plasmaworm.wasm.
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { namePlaces, readNames } from "./site_names.mjs";

const { minify } = createRequire(import.meta.url)("terser");

const [pageDir, moduleDir, siteDir, ...pageFiles] = process.argv.slice(2);
const files = [...pageFiles.map(name => [name, pageDir]), ...["plasmaworm.js", "plasmaworm.wasm"].map(name => [name, moduleDir])]
  .map(([name, dir]) => ({ name, bytes: readFileSync(path.join(dir, name)) }));

// These scripts are part of what makes the site.
const hash = createHash("sha256");
for (const script of ["make_site.mjs", "site_names.mjs"]) hash.update(readFileSync(new URL(script, import.meta.url)));
for (const { name, bytes } of files) hash.update(`${name}\0${bytes.length}\0`).update(bytes);
const version = hash.digest("hex").slice(0, 12);

// A file named in quotes, as a script, the HTML or the manifest names
// another: "page.js", "./address.js".
const names = files.map(({ name }) => name.replace(/[.]/g, "\\."));
const reference = new RegExp(`(["'])((?:\\./)?(?:${names.join("|")}))\\1`, "g");
const versioned = text => text.replace(reference, `$1$2?v=${version}$1`);

// Whitespace and comments go; a line break between two tags is no space, as
// the page is written.
function minifyHtml(html) {
  const css = text => text.replace(/\/\*[\s\S]*?\*\//g, "").replace(/\s+/g, " ").replace(/ ?([{};:,]) ?/g, "$1").trim();
  return html.replace(/<style>([\s\S]*?)<\/style>/, (_, style) => `<style>${css(style)}</style>`)
    .replace(/<!--[\s\S]*?-->/g, "").replace(/>\s*\n\s*</g, "><").replace(/\s*\n\s*/g, " ");
}

// The page's modules are ES modules; the service worker and the module's
// loader are classic scripts, whose top-level names stay.
async function minifyScript(name, text) {
  const module = !["service_worker.js", "plasmaworm.js"].includes(name);
  const { code } = await minify(text, { module, compress: {}, mangle: true });
  return code;
}

// What the build writes into each file, by the text that holds its place:
// the module's names, and the files the service worker keeps, the page as
// ./ and every other file but the worker itself.
const places = {
  ...namePlaces(await readNames(moduleDir)),
  "service_worker.js": { "/* the site's files */ []": JSON.stringify(
    ["./", ...files.map(({ name }) => name).filter(name => !["index.html", "service_worker.js"].includes(name))]) },
};

function writtenIn(name, text) {
  for (const [place, written] of Object.entries(places[name] ?? {})) {
    if (text.split(place).length !== 2) throw new Error(`${name} holds no one place for ${place}`);
    text = text.replace(place, () => written);
  }
  return text;
}

// A file an older build wrote and this one has not is no file of the site:
// the worker would not keep it.
mkdirSync(siteDir, { recursive: true });
for (const name of readdirSync(siteDir)) {
  if (!files.some(file => file.name === name)) rmSync(path.join(siteDir, name));
}
for (const { name, bytes } of files) {
  let out = bytes;
  if (/\.(js|html|webmanifest)$/.test(name)) {
    const text = versioned(writtenIn(name, bytes.toString("utf8")));
    out = name.endsWith(".js") ? await minifyScript(name, text) : name.endsWith(".html") ? minifyHtml(text) : text;
  }
  writeFileSync(path.join(siteDir, name), out);
}
console.log(`plasmaworm: the site of version ${version} in ${siteDir}`);
