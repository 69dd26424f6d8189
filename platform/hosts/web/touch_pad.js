// Steering without a keyboard: the pad's buttons, and swipes on the picture.
// Both make the game's moves (names.js), each typed as the keyboard's key
// for it.
import { showHint } from "./hint.js";
import { Moves } from "./names.js";

// Far enough for a finger's move to be meant as a swipe, in CSS pixels.
const SwipeDistance = 24;

// A finger that slips onto Esc must not end the game: it ends on a second
// tap within this many milliseconds of the first.
const SecondTapMs = 1500;

// Shows the pad from the first touch anywhere on. A touch screen the browser
// tells of has it from the first paint: the page's head marks it.
export function showPadOnTouch(root) {
  addEventListener("pointerdown", event => { if (event.pointerType === "touch") root.classList.add("touch"); },
                   { capture: true });
}

// move(number) makes a move; each button carries its move's name.
export function attachPad(pad, move) {
  let endAskedAt = -Infinity;
  for (const button of pad.querySelectorAll("button")) {
    const number = Moves[button.dataset.move];
    const press = () => {
      if (number === Moves.end && performance.now() - endAskedAt > SecondTapMs) {
        endAskedAt = performance.now();
        showHint("tap again to end");
      } else {
        endAskedAt = -Infinity;
        move(number);
      }
    };
    // On the touch itself, not on the click after it; and the picture keeps
    // the focus, so the keyboard goes on steering too.
    button.addEventListener("pointerdown", event => {
      event.preventDefault();
      press();
    });
    // A click without a pointer: the button pressed from the keyboard.
    button.addEventListener("click", event => { if (event.detail === 0) press(); });
  }
}

// A swipe steers in its direction, once each time the direction changes, so
// one stroke can turn twice.
export function attachSwipes(picture, move) {
  let stroke = null;
  picture.addEventListener("pointerdown", event => {
    if (event.pointerType !== "mouse") stroke = { id: event.pointerId, x: event.clientX, y: event.clientY, heading: null };
  });
  picture.addEventListener("pointermove", event => {
    if (!stroke || event.pointerId !== stroke.id) return;
    const dx = event.clientX - stroke.x, dy = event.clientY - stroke.y;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < SwipeDistance) return;
    const heading = Math.abs(dx) > Math.abs(dy) ? (dx < 0 ? Moves.left : Moves.right)
                                                : (dy < 0 ? Moves.up : Moves.down);
    if (heading !== stroke.heading) move(heading);
    Object.assign(stroke, { x: event.clientX, y: event.clientY, heading });
  });
  for (const end of ["pointerup", "pointercancel"]) {
    picture.addEventListener(end, event => { if (stroke?.id === event.pointerId) stroke = null; });
  }
}
