// Steering without a keyboard: the pad's buttons, and swipes on the picture.
// Both type the keypad's digits (and Esc) through the page's keyboard.

// Far enough for a finger's move to be meant as a swipe, in CSS pixels.
const SwipeDistance = 24;

// Shows the pad on a touch screen, and from the first touch anywhere on.
export function showPadOnTouch(root) {
  const mark = () => root.classList.add("touch");
  if (matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0) mark();
  addEventListener("pointerdown", event => { if (event.pointerType === "touch") mark(); }, { capture: true });
}

// type(code, key) types a key as KeyboardEvent.code and .key would name it.
export function attachPad(pad, type) {
  for (const button of pad.querySelectorAll("button")) {
    const digit = button.dataset.digit;
    const press = () => (digit ? type(`Digit${digit}`, digit) : type("Escape", "Escape"));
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
export function attachSwipes(picture, type) {
  let stroke = null;
  picture.addEventListener("pointerdown", event => {
    if (event.pointerType !== "mouse") stroke = { id: event.pointerId, x: event.clientX, y: event.clientY, digit: null };
  });
  picture.addEventListener("pointermove", event => {
    if (!stroke || event.pointerId !== stroke.id) return;
    const dx = event.clientX - stroke.x, dy = event.clientY - stroke.y;
    if (Math.max(Math.abs(dx), Math.abs(dy)) < SwipeDistance) return;
    const digit = Math.abs(dx) > Math.abs(dy) ? (dx < 0 ? "4" : "6") : (dy < 0 ? "8" : "2");
    if (digit !== stroke.digit) type(`Digit${digit}`, digit);
    Object.assign(stroke, { x: event.clientX, y: event.clientY, digit });
  });
  for (const end of ["pointerup", "pointercancel"]) {
    picture.addEventListener(end, event => { if (stroke?.id === event.pointerId) stroke = null; });
  }
}
