// The desktop game as a test can reach into it, in ways the real program
// has none for: a virtual gamepad that the test plugs in and works through
// standard input, one command a line,
//   plug | unplug | button N 0|1 | axis N VALUE
// (buttons and axes numbered as SDL's game controller numbers them); with
// FRAME_TIMES set, the time each frame's retrace wait returned, one line of
// nanoseconds each, written there as the game ends; and with KEYS_READ set, each
// key code other than 0 that the game read, one a line (the 0 of an
// extended key cannot be told from no key; its scan code that follows can);
// with GPU_PRESCALE set, the picture enlarged as for a renderer with a GPU,
// whatever renderer the display has; with CONSOLE_FONT set, the cards'
// font read from there.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/frame_loop.h"
#include "game/game.h"
#include "platform/hosts/desktop/program/desktop_host.h"
#include "platform/hosts/desktop/program/desktop_program.h"
#include "platform/machine/monotonic_clock.h"

namespace {

void work_the_pad() {
  int device = -1;
  SDL_Joystick* pad = nullptr;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream words(line);
    std::string command;
    int which = 0, value = 0;
    words >> command >> which >> value;
    if (command == "plug" && device < 0) {
      device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
      pad = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
      if (!pad) std::fprintf(stderr, "gamepad_game: no virtual pad: %s\n", SDL_GetError());
    } else if (command == "unplug" && pad) {
      SDL_JoystickClose(pad);
      SDL_JoystickDetachVirtual(device);
      pad = nullptr;
      device = -1;
    } else if (command == "button" && pad) {
      SDL_JoystickSetVirtualButton(pad, which, static_cast<Uint8>(value));
    } else if (command == "axis" && pad) {
      SDL_JoystickSetVirtualAxis(pad, which, static_cast<Sint16>(value));
    }
  }
}

int play_timed(int argc, const char* const argv[]) {
  if (std::getenv("GPU_PRESCALE")) desktop_host().picture.most_prescale = 2;
  Game game;
  if (!start_game(game, argc, argv)) return 1;
  std::vector<std::int64_t> frames;
  std::vector<int> keys;
  while (play_frame(game)) {
    frames.push_back(monotonic_ns());
    if (game.worm.last_key != 0) keys.push_back(game.worm.last_key);
  }
  // Written before the game's end prints its credit line, which a test
  // waits for before it reads them.
  if (const char* path = std::getenv("FRAME_TIMES")) {
    std::ofstream out(path);
    for (const std::int64_t ns : frames) out << ns << "\n";
  }
  if (const char* path = std::getenv("KEYS_READ")) {
    std::ofstream out(path);
    for (const int key : keys) out << key << "\n";
  }
  end_game(game);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (const char* font = std::getenv("CONSOLE_FONT")) desktop_host().console_font = font;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  std::thread(work_the_pad).detach();
  return run_desktop_program(argc, argv, play_timed);
}
