// Gamepads as a second keypad, as on the desktop: with the standard mapping,
// the D-pad and the left stick steer when their direction changes (the D-pad
// winning), Back (Select) ends the game, A or Start starts one. Pads are read
// at each of the browser's frames while one is plugged in; a page without one
// never reads them.

// The standard mapping's buttons.
const A = 0, Back = 8, Start = 9;
const DpadWays = [[12, 0], [14, 1], [15, 2], [13, 3]];  // up, left, right, down, by button
const End = 4;

// An axis's -1 to 1 on the desktop's scale, -32768 to 32767.
const onAxisScale = value => Math.round(Math.max(-1, Math.min(1, value)) * 32767);

// move(number) makes a move; go() starts a game, or goes on with the one
// held; stickDirection(x, y, held) is where the stick points, by the move's
// number, -1 for nowhere.
export function attachGamepads(move, go, stickDirection) {
  const pads = new Map();  // by index: the buttons held, where the D-pad and the stick point, what was typed
  let reading = false;

  function read(pad) {
    const was = pads.get(pad.index) ?? { held: [], dpad: -1, stick: -1, typed: -1 };
    const held = pad.buttons.map(button => button.pressed);
    const pressed = button => held[button] && !was.held[button];
    for (const [button, way] of DpadWays) {
      if (pressed(button)) was.dpad = way;
      else if (!held[button] && was.dpad === way) was.dpad = -1;
    }
    was.stick = stickDirection(onAxisScale(pad.axes[0] ?? 0), onAxisScale(pad.axes[1] ?? 0), was.stick);
    const now = was.dpad >= 0 ? was.dpad : was.stick;
    if (now !== was.typed) {
      was.typed = now;
      if (now >= 0) move(now);
    }
    if (pressed(Back)) move(End);
    if (pressed(A) || pressed(Start)) go();
    was.held = held;
    pads.set(pad.index, was);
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
  addEventListener("gamepaddisconnected", event => pads.delete(event.gamepad.index));
}
