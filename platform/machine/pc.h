// The one PC every host that emulates it runs the game on: its monitor (the
// VGA, the DAC, the beam drawing the border, the retrace clock), its keyboard
// (the player's keys and a script's, in the order they came), the text the
// game printed, on the console and on text mode's screen, and what it counts. The game's platform
// functions are defined once, over it (pc_platform.cpp); a host brings only its clock, its screen
// and its input (pc_host.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/pc_keyboard.h"
#include "platform/monitor/monitor.h"
#include "platform/pc/text_screen.h"

struct Pc {
  Monitor monitor;
  PcKeyboard keyboard;
  std::string printed;               // everything the game printed, line feeds as CR LF
  TextScreen text;                   // text mode's screen, as the game left it
  std::vector<int> mode_switches;    // every mode the game switched to, in order
  std::uint64_t palette_writes = 0;  // every DAC entry the game loaded
  bool stop = false;                 // the host asks the game to end: its window was closed
};

// The PC the game runs on.
extern std::unique_ptr<Pc> running_pc;
inline Pc& the_pc() { return *running_pc; }

// A PC just switched on, for the next game: text mode, a blank screen, a
// black DAC, nothing typed or printed. Kept on the heap: a Screen is too
// large for some hosts' stacks.
Pc& restart_pc();

// The retraces the game has waited for: it is in the iteration whose frame
// counter is this many.
inline std::uint64_t retraces_passed(const Pc& pc) {
  return pc.keyboard.player.log.retraces.passed;
}
