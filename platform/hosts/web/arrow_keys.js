// The arrow keys, and W, A, S, D where they lie on the keyboard, steer as the
// digits do once the visitor turns on the title card's switch: each types
// its move through the game's steering map, as the desktop's arrows_steer
// setting does. Off, as the game itself has it, an arrow reaches the game as
// the extended key it is, and a hint says how to steer.
import { showHint } from "./hint.js";
import { Moves } from "./names.js";

const Ways = { ArrowUp: Moves.up, KeyW: Moves.up, ArrowLeft: Moves.left, KeyA: Moves.left,
               ArrowRight: Moves.right, KeyD: Moves.right, ArrowDown: Moves.down, KeyS: Moves.down };

// The visitor's choice, kept only once the visitor has made one.
const Kept = "plasmaworm-arrow-keys";

function keptChoice() {
  try {
    return localStorage.getItem(Kept) === "on";
  } catch {
    return false;  // storage refused, as in some private windows
  }
}

// The switch, set as the visitor left it; returns takeArrow(event), which
// makes the move of an arrow key while the switch is on, and says whether it
// took the key. move(number) makes a move.
export function attachArrowKeys(toggle, move) {
  toggle.checked = keptChoice();
  toggle.addEventListener("change", () => {
    try {
      localStorage.setItem(Kept, toggle.checked ? "on" : "off");
    } catch {}
    // Clicked, not reached with the keyboard, it lets the focus go, so that
    // the next key starts the game.
    if (!toggle.matches(":focus-visible")) toggle.blur();
  });
  return event => {
    const way = Ways[event.code];
    if (way === undefined || event.ctrlKey || event.altKey || event.metaKey) return false;
    if (toggle.checked) {
      move(way);
      return true;
    }
    if (event.code.startsWith("Arrow")) showHint("steer with 8 4 6 2, or turn on arrow keys");
    return false;
  };
}
