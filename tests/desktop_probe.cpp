// The desktop game as a test can reach into it, in ways the real program
// has none for: a virtual gamepad that the test plugs in and works through
// standard input, one command a line,
//   plug | unplug | button N 0|1 | axis N VALUE
// (buttons and axes numbered as SDL's game controller numbers them); with
// KEY_SCRIPT set, a key script (FRAME:CODE,..., as the replay tool takes it)
// typed into the window's keyboard in every game, each key as the frame it
// names starts, where the player's keys go; with FRAME_TIMES set, the time
// each frame's retrace wait returned, one line of nanoseconds each, written
// there as the frame ends, so that a test can wait for a frame; with
// KEYS_READ set, each key code other than 0 that the game read, one a line,
// as it reads it (the 0 of an extended key cannot be told from no key; its
// scan code that follows can); and with GPU_PRESCALE set, the picture enlarged
// as for a renderer with a GPU, whatever renderer the display has.
#include <SDL.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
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
#include "platform/machine/pc.h"
#include "platform/platform.h"
#include "platform/player/scripted_keyboard.h"
#include "platform/player/text/key_script.h"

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

// KEY_SCRIPT's keys, none when it is not set; false when it cannot be read.
bool read_key_script(std::vector<ScriptedKey>& keys) {
  std::string error;
  const char* script = std::getenv("KEY_SCRIPT");
  if (!script || parse_key_script(script, keys, error)) return true;
  std::fprintf(stderr, "desktop_probe: KEY_SCRIPT: %s\n", error.c_str());
  return false;
}

// Types the script's keys whose frame has come into the window's keyboard,
// as the player's keys are typed: into the DOS buffer, which may be full,
// and into the log a kept game is written from. An extended key is its 0
// and the scan code written after it.
void type_scripted_keys(ScriptedKeyboard& script) {
  PcKeyboard& keyboard = the_pc().keyboard;
  std::uint32_t next = script.typed;
  type_due_keys(script, keyboard.player.log.retraces);
  for (; next < script.typed; ++next) {
    DosKeystroke keystroke{script.keys[next].code, 0};
    if (keystroke.code == 0 && next + 1 < script.typed) keystroke.scan = script.keys[++next].code;
    type_player_keystroke(keyboard, keystroke);
  }
}

// A file a test reads while the game goes on: each line reaches it whole, as
// it is written.
std::FILE* open_lines(const char* variable) {
  const char* path = std::getenv(variable);
  std::FILE* file = path ? std::fopen(path, "w") : nullptr;
  if (file) std::setvbuf(file, nullptr, _IOLBF, BUFSIZ);
  return file;
}

void close_lines(std::FILE* file) {
  if (file) std::fclose(file);
}

int play_probed(int argc, const char* const argv[]) {
  if (std::getenv("GPU_PRESCALE")) desktop_host().picture.most_prescale = 2;
  std::vector<ScriptedKey> script_keys;
  if (!read_key_script(script_keys)) return 2;
  ScriptedKeyboard script{script_keys.data(), static_cast<std::uint32_t>(script_keys.size())};
  Game game;
  if (!start_game(game, argc, argv)) return 1;
  std::FILE* frames = open_lines("FRAME_TIMES");
  std::FILE* keys = open_lines("KEYS_READ");
  for (;;) {
    type_scripted_keys(script);
    if (stop_requested() || !play_frame(game)) break;
    if (frames) std::fprintf(frames, "%" PRId64 "\n", monotonic_ns());
    if (keys && game.worm.last_key != 0) std::fprintf(keys, "%d\n", game.worm.last_key);
  }
  // Closed before the game's end prints its credit line, which a test waits
  // for before it reads them whole.
  close_lines(frames);
  close_lines(keys);
  end_game(game);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  std::thread(work_the_pad).detach();
  return run_desktop_program(argc, argv, play_probed);
}
