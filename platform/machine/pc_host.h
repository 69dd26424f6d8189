// What a host of the PC brings, each defined once in the host's own file:
// its clock, its screen and its input. The headless display
// (platform/hosts/headless/headless.cpp) is the smallest host and the model
// for a new one. The PC calls these from the game's platform functions, on
// the game's thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine/pc.h"

// The host's clock, in nanoseconds; it need only go forward. Retraces fall
// on it, and the border's beam is timed by it.
std::int64_t host_clock_ns(Pc& pc);

// The game switches the display to mode: the desktop opens its window for
// mode 13h. The PC's monitor takes the mode once this returns.
void host_switch_mode(Pc& pc, int mode);

// The picture of the retrace at retrace_ns, which the game now waits for:
// pc.monitor's Screen through its DAC, with its border_lines. Nothing
// changes it before the retrace. A host that cannot show it (a minimised
// window, a frame not the last of a page's callback) leaves it.
void host_show_retrace(Pc& pc, std::int64_t retrace_ns);

// Hands the time to the host until the retrace at retrace_ns, and returns
// when the game's next frame starts: at that retrace, or, for a game the
// host held meanwhile, at the retrace it goes on from. A host that paces
// the game itself returns at once, its clock reading the retrace.
std::int64_t host_wait_for_retrace(Pc& pc, std::int64_t retrace_ns);

// Brings the host's input into pc.keyboard (keys, pads, moves), and sets
// pc.stop when the player closed the window. Never blocks.
void host_take_input(Pc& pc);

// The game waits for a key and none is there: waits for the host's input
// to bring one. False when none can come (the host's keys arrive only
// between frames, or its window has gone).
bool host_wait_for_input(Pc& pc);

// Text the game printed, its line feeds already CR LF, for the host's
// console.
void host_print(Pc& pc, const std::string& text);
