// The page around the game: a title card until the visitor's first move, the
// game on the canvas, the credit line over its last picture and the way to
// play again at its end.
// The module, loaded before it is needed, plays every game of the page: each
// starts afresh, and each of the browser's frame callbacks plays its frames
// due.
import { modeOf, readAddress, shorten } from "./address.js";
import { attachArrowKeys } from "./arrow_keys.js";
import { attachGamepads } from "./gamepad.js";
import { openGpuPicture, probeWebgl2 } from "./gpu_picture.js";
import { canScalePicture, openScaledPicture } from "./scaled_picture.js";
import { attachShare, gameAddress, offerReplay, opensOnTitleCard } from "./share.js";
import { attachPad, attachSwipes, showPadOnTouch } from "./touch_pad.js";

const stage = document.getElementById("stage");
const canvas = document.getElementById("screen");
const credit = document.getElementById("credit");
// The cheapest route to the picture the machine has. A GPU scales it where
// the browser has WebGL2 on one. Where WebGL2 is drawn on the CPU (a machine
// without a usable GPU) its route costs the main thread more than the game:
// there the browser scales the picture, blown up by whole pixels off the
// main thread, as a classic port's canvas. Elsewhere the module composes
// the whole canvas, and a 2D context shows it.
const webgl2 = probeWebgl2();
const gpu = webgl2 && !webgl2.software ? openGpuPicture(canvas) : null;
const scaled = webgl2?.software && canScalePicture() ? openScaledPicture(stage, canvas, () => hook.draws++) : null;
const context = gpu || scaled ? null : canvas.getContext("2d");
if (!webgl2) console.info("plasmaworm: no WebGL2, so the picture is scaled on the CPU");
else if (webgl2.software) {
  console.info(`plasmaworm: WebGL2 is drawn on the CPU here (${webgl2.renderer}), so the ${
    scaled ? "browser scales the picture" : "picture is scaled on the CPU"}`);
}
let address = readAddress(location.search);
// The game flashes: where the visitor asks for less motion, the notice of it
// comes first, and the game only after the title card's move too.
const noticeFirst = matchMedia("(prefers-reduced-motion: reduce)").matches;

// For tests and the curious: the route to the picture ("gpu", "browser" or
// "cpu"), presents so far (the pictures the game handed over, one a retrace)
// and the canvas draws they came in (one a frame callback at most), when the
// first came, the picture and palette the game ended on, and why an address
// is not played.
const hook = window.plasmaworm = { route: gpu ? "gpu" : scaled ? "browser" : "cpu", presents: 0, draws: 0,
  firstPresentMs: null, ended: false, module: null, problem: null,
  finalState() {
    const m = this.module;
    return { screen: m.HEAPU8.slice(m._web_final_screen(), m._web_final_screen() + 64000),
             palette: m.HEAPU8.slice(m._web_final_palette(), m._web_final_palette() + 768) };
  } };

// notice: the flashing notice, before the title card; title: waiting for
// the first move; playing; paused: held while the page was hidden; ended:
// the credit line and the way to play again; problem: the address cannot be
// played.
let phase = "title";
let running = null;  // the module, while its game is on
let loaded = null;   // the module, its key script set, once it has loaded
let ready = null;    // that module, once there: the pads' rule follows them from then on
let frameRequest = 0;  // the frame callback asked for, called off while the game is held

function show(next) {
  phase = next;
  document.documentElement.dataset.state = next === "starting" ? "playing" : next;
}

function showProblem(text) {
  hook.problem = text;
  document.getElementById("problem-text").textContent = shorten(text, 240);
  // What cannot be played is in no mode.
  for (const link of document.querySelectorAll("#modes [aria-current]")) link.removeAttribute("aria-current");
  show("problem");
}

function sizeCanvas() {
  const scale = window.devicePixelRatio || 1;
  canvas.width = Math.max(1, Math.round(canvas.clientWidth * scale));
  canvas.height = Math.max(1, Math.round(canvas.clientHeight * scale));
}

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.getElementById("game").requestFullscreen?.().catch(() => {});
}

// Calls the module's call(text, length) with a copy of text in its heap,
// NUL-ended: a key script is too long for the stack, and a NUL in it must
// not end it early.
function withText(module, text, call) {
  const bytes = new TextEncoder().encode(text);
  const copy = module._malloc(bytes.length + 1);
  module.HEAPU8.set(bytes, copy);
  module.HEAPU8[copy + bytes.length] = 0;
  try {
    return call(copy, bytes.length);
  } finally {
    module._free(copy);
  }
}

function setKeyScript(module, script) {
  const error = withText(module, script, (text, length) => module._web_set_key_script(text, length));
  if (error === 0) return null;
  const end = module.HEAPU8.indexOf(0, error);
  return new TextDecoder().decode(module.HEAPU8.subarray(error, end));
}

// The module's own reason for not starting, emscripten's "Aborted(...)", is
// no message for a player: a damaged or cut copy of the game's code, kept
// from a visit or fetched, is the usual one.
const DamagedCode = "The game could not be started: its code is damaged, or too new for this browser. " +
  "Reload the page while online to fetch it again.";

// A canvas draw of the pictures handed over since the last (counted when
// the worker has drawn them, on the browser's route).
function drawn(pictures, draws = 1) {
  hook.presents += pictures;
  hook.draws += draws;
  if (hook.firstPresentMs === null) hook.firstPresentMs = performance.now();
}

async function prepare() {
  const module = await createPlasmaworm({
    canvas,
    showPixels(bytes, width, height, pictures) {
      // A view of the module's memory, not a copy: putImageData copies it anyway.
      const view = new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length);
      context.putImageData(new ImageData(view, width, height), 0, 0);
      drawn(pictures);
    },
    ...(gpu && {
      showPicture(pixels, width, height, border, monitor, picture, pictures) {
        gpu.show(pixels, width, height, border, monitor, picture);
        drawn(pictures);
      } }),
    ...(scaled && {
      showPicture(pixels, width, height, border, monitor, picture, pictures) {
        scaled.show(pixels, border, monitor, picture);
        drawn(pictures, 0);
      } }),
    printText(text) { credit.textContent += text; },
    toggleFullscreen,
    keptGame(script, keptGame) { offerReplay(address.words, script, keptGame); },
  }).catch(() => { throw new Error(DamagedCode); });
  const problem = address.script === null ? null : setKeyScript(module, address.script);
  if (problem) throw new Error(`The keys in this address cannot be played: ${problem}.`);
  return module;
}

// A watched game ends with the way to watch it again; the visitor's own with
// its link.
function ended() {
  hook.ended = true;
  running = null;
  const watched = address.script !== null;
  document.getElementById("rewatch").hidden = !watched;
  document.getElementById("watch").hidden = watched;
  show("ended");
}

// After a watched game the visitor plays their own, in its mode: the address
// loses its keys, and the module its script.
async function playAgain() {
  if (address.script !== null) {
    history.pushState(null, "", gameAddress(address.words));
    address = readAddress(location.search);
    (await loaded)._web_drop_key_script();
  }
  start();
}

// Back at the watched game's address, the page opens as it would there.
addEventListener("popstate", () => location.reload());

// The visitor's move on a card: the notice leads to the title card, which
// starts the game; a held game goes on; after a game the next is the
// visitor's own.
function go() {
  if (phase === "notice") show("title");
  else if (phase === "title") start();
  else if (phase === "paused") resume();
  else if (phase === "ended") playAgain();
}

// The browser's frame callback, at its time: the frames due, until the game ends.
function frame(now) {
  if (running._web_frame(now)) frameRequest = requestAnimationFrame(frame);
  else ended();
}

// A hidden page plays no frame: the game is held until the visitor, back,
// clicks or presses a key, which is not typed.
function pause() {
  if (phase !== "playing") return;
  cancelAnimationFrame(frameRequest);
  show("paused");
}

function resume() {
  show("playing");
  canvas.focus({ preventScroll: true });
  running._web_resume();
  frameRequest = requestAnimationFrame(frame);
}

async function start() {
  if (phase !== "title" && phase !== "ended") return;
  show("starting");
  const module = await loaded.catch(() => null);
  if (!module) return;
  credit.textContent = "";
  hook.presents = hook.draws = 0;
  hook.ended = false;
  hook.module = running = module;
  show("playing");
  sizeCanvas();
  canvas.focus({ preventScroll: true });
  performance.mark("plasmaworm-start");
  // The words as the game's arguments, each ended by a NUL.
  const words = address.words.map(word => `${word}\0`).join("");
  if (!withText(module, words, (text, length) => module._web_start_game(text, length))) ended();
  else if (document.hidden) pause();
  else frame(performance.now());
}

// A key event as it comes: its KeyboardEvent.code, and the character it
// types, if one.
function typeKey(event) {
  if (!running) return false;
  const character = event.key.length === 1 ? event.key.charCodeAt(0) : 0;
  return withText(running, event.code, code => running._web_key_down(code, character, +event.shiftKey,
    +event.ctrlKey, +event.altKey, +event.getModifierState("NumLock"))) !== 0;
}

// A move of the pad, a swipe or a steering arrow, by its number (names.js).
function move(number) {
  if (phase === "playing") running._web_move(number);
}
const takeArrow = attachArrowKeys(document.getElementById("arrow-keys"), move);

// Keys that never start a game: the browser's and the modifiers.
const NotStartKeys = /^(Tab|Escape|Shift|Control|Alt|AltGraph|Meta|CapsLock|NumLock|ScrollLock|F\d+|Unidentified)$/;

document.addEventListener("keydown", event => {
  if (phase === "playing") {
    if (document.activeElement === canvas && (takeArrow(event) || typeKey(event))) event.preventDefault();
    return;
  }
  if (event.target !== canvas && event.target !== document.body) return;
  if (event.repeat || event.ctrlKey || event.altKey || event.metaKey) return;
  // After a game only Enter and Space start the next: the digits and Esc
  // typed as it ended must leave the credit line readable.
  const starts = phase === "ended" ? event.key === "Enter" || event.key === " " : !NotStartKeys.test(event.key);
  if (starts) {
    event.preventDefault();
    go();
  }
});

stage.addEventListener("click", event => {
  if (phase === "playing") canvas.focus({ preventScroll: true });
  else if (event.target.closest("#rewatch")) start();
  else if (!event.target.closest("a, label")) go();
});

// Keys reach the game only while the picture has the focus.
function markFocus() {
  stage.classList.toggle("unfocused", document.activeElement !== canvas || !document.hasFocus());
}
for (const change of ["focusin", "focusout"]) document.addEventListener(change, markFocus);
for (const change of ["focus", "blur"]) window.addEventListener(change, markFocus);

document.getElementById("fullscreen").addEventListener("click", () => {
  toggleFullscreen();
  canvas.focus({ preventScroll: true });
});
// A new size clears the canvas: the end's picture stays as it was, stretched.
const resized = () => { if (phase !== "ended") sizeCanvas(); };
window.addEventListener("resize", resized);
document.addEventListener("fullscreenchange", resized);

attachShare(document.getElementById("share"), document.getElementById("share-status"));
if (opensOnTitleCard()) for (const verb of document.querySelectorAll("#card .verb")) verb.textContent = "watch";

showPadOnTouch(document.documentElement);
attachPad(document.getElementById("pad"), move);
attachSwipes(stage, move);
// A pad's moves reach only a game being played; the cards take its A and Start.
attachGamepads((index, buttons, x, y) => ready?._web_steer_pad(index, buttons, x, y, +(phase === "playing")), go);
document.addEventListener("visibilitychange", () => { if (document.hidden) pause(); });

const mode = modeOf(address.words);
for (const link of document.querySelectorAll("#modes a")) {
  if (modeOf(readAddress(new URL(link.href).search).words) === mode) link.setAttribute("aria-current", "page");
}

navigator.serviceWorker?.register("service_worker.js").catch(() => {});

function loadGlue() {
  return new Promise((resolve, reject) => {
    const loader = document.createElement("script");
    loader.src = "plasmaworm.js";
    loader.onload = resolve;
    loader.onerror = () => reject(new Error("The game could not be loaded."));
    document.body.appendChild(loader);
  });
}

if (address.problem) {
  showProblem(address.problem);
} else {
  if (noticeFirst) show("notice");
  canvas.focus({ preventScroll: true });
  sizeCanvas();
  loaded = loadGlue().then(prepare);
  loaded.then(module => {
    ready = module;
    performance.mark("plasmaworm-ready");
    // A page that brings its own keys plays them at once, unless it is a
    // link to watch a game or the flashing notice comes first.
    if (address.script !== null && !opensOnTitleCard() && !noticeFirst) start();
  }, error => showProblem(error.message));
}
