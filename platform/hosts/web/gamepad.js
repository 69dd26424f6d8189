// Gamepads as a second keypad, as on the desktop: the module steers by the
// pad rule every host shares (web_moves.cpp), the D-pad and the left stick
// turning the worm and Back (Select) ending the game; A or Start is the
// cards' own, and starts a game or goes on with the one held. Pads of the
// standard mapping are read at each of the browser's frames while one is
// plugged in; a page without one never reads them.

// The standard mapping's buttons the cards take.
const A = 0, Start = 9;
const CardButtons = 1 << A | 1 << Start;

// The buttons held, bit i for button i: the standard mapping has 17.
const buttonsHeld = pad => pad.buttons.reduce((held, button, i) => held | (button.pressed && i < 31 ? 1 << i : 0), 0);

// steer(index, buttons, x, y) hands the module a pad as it is now, its
// buttons held and its left stick's axes; go() starts a game, or goes on
// with the one held.
export function attachGamepads(steer, go) {
  const cardsHeld = new Map();  // by index: the cards' buttons held at the last reading
  let reading = false;

  function read(pad) {
    const held = buttonsHeld(pad);
    steer(pad.index, held, pad.axes[0] ?? 0, pad.axes[1] ?? 0);
    if (held & CardButtons & ~(cardsHeld.get(pad.index) ?? 0)) go();
    cardsHeld.set(pad.index, held & CardButtons);
  }

  function poll() {
    const plugged = [...navigator.getGamepads()].filter(pad => pad?.connected && pad.mapping === "standard");
    plugged.forEach(read);
    reading = plugged.length > 0;
    if (reading) requestAnimationFrame(poll);
  }

  addEventListener("gamepadconnected", () => {
    if (!reading) requestAnimationFrame(poll);
    reading = true;
  });
  // A pad pulled out lets go of all it held.
  addEventListener("gamepaddisconnected", event => {
    steer(event.gamepad.index, 0, 0, 0);
    cardsHeld.delete(event.gamepad.index);
  });
}
