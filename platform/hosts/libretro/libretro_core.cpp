// The core's face to the frontend: what it is, what it plays, and one game
// frame for each retro_run.
#include <string>
#include <string_view>

#include "game/frame_loop.h"
#include "platform/hosts/libretro/libretro_host.h"
#include "platform/machine/monotonic_clock.h"
#include "platform/machine/pc.h"
#include "platform/pc/retrace_schedule.h"
#include "platform/player/text/kept_game.h"

namespace {

bool ask(unsigned command, void* data) {
  return frontend().environment && frontend().environment(command, data);
}

// Which of the frame's picture and sound the frontend takes: run-ahead runs
// frames it never shows. A frontend that cannot say shows every frame, and
// is not asked again (GNOME Games logs each question it does not know).
bool frame_is_shown() {
  Frontend& f = frontend();
  if (!f.answers_av_enable) return true;
  int enabled = 3;
  if (!ask(RETRO_ENVIRONMENT_GET_AUDIO_VIDEO_ENABLE, &enabled)) {
    f.answers_av_enable = false;
    return true;
  }
  return (enabled & 1) != 0;
}

// Port 0 takes the RetroPad, or nothing but the keyboard, whose keys come
// through the keyboard callback whatever the port holds.
void describe_controllers() {
  static const retro_controller_description types[] = {
      {"RetroPad", RETRO_DEVICE_JOYPAD},
      {"Keyboard", RETRO_DEVICE_KEYBOARD},
  };
  static const retro_controller_info ports[] = {{types, 2}, {nullptr, 0}};
  ask(RETRO_ENVIRONMENT_SET_CONTROLLER_INFO, const_cast<retro_controller_info*>(ports));
}

bool pad_in_port() {
  const unsigned device = frontend().pad_device & RETRO_DEVICE_MASK;
  return device == RETRO_DEVICE_JOYPAD || device == RETRO_DEVICE_ANALOG;
}

void describe_pad() {
  static const retro_input_descriptor descriptors[] = {
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_UP, "Up (8)"},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_LEFT, "Left (4)"},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_RIGHT, "Right (6)"},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_DOWN, "Down (2)"},
      {0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_SELECT, "End the game (Esc)"},
      {0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_X,
       "Left and right (4, 6)"},
      {0, RETRO_DEVICE_ANALOG, RETRO_DEVICE_INDEX_ANALOG_LEFT, RETRO_DEVICE_ID_ANALOG_Y,
       "Up and down (8, 2)"},
      {0, 0, 0, 0, nullptr},
  };
  ask(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS, const_cast<retro_input_descriptor*>(descriptors));
}

// Why the content cannot be played: in the frontend's log, and on its
// screen, where RetroArch would otherwise say only that it failed.
bool refuse(const std::string& why) {
  report(RETRO_LOG_ERROR, why);
  const std::string shown = "plasmaworm: " + why;
  retro_message message{shown.c_str(), 300};  // five seconds at 60 frames a second
  ask(RETRO_ENVIRONMENT_SET_MESSAGE, &message);
  return false;
}

// A kept game as content: its keys and keywords, or why not.
bool take_kept_game(LibretroHost& host, const retro_game_info& content) {
  const std::string_view text(static_cast<const char*>(content.data), content.size);
  const char* name = content.path ? content.path : "content";
  KeptGame kept;
  std::string error;
  if (!parse_kept_game(text, name, kept, error)) return refuse(error);
  host.watching = true;
  host.script = std::move(kept.keys);
  host.options.nomonster = kept.keywords.nomonster;
  host.options.debug = kept.keywords.debug;
  return true;
}

// The game let go of: back to text mode and the credit line, which only
// the instance whose frames are shown prints.
void end_libretro_game(LibretroHost& host, bool shown) {
  if (!host.playing) return;
  host.console_heard = shown;
  end_game(host.game);
  host.console_heard = true;
  host.playing = false;
}

// Restart: the game ends, with its credit line, as Esc would end it (the
// frontend restarts the instance the player plays, even one run-ahead's
// second instance shows), and the next starts. Its picture may differ in
// size from the last one's.
void start_next_game(LibretroHost& host) {
  end_libretro_game(host, true);
  const bool debug_before = host.options.debug;
  if (!host.watching) host.options = read_core_options();
  if (host.options.debug != debug_before) {
    retro_game_geometry geometry = picture_geometry(host.options);
    ask(RETRO_ENVIRONMENT_SET_GEOMETRY, &geometry);
  }
  start_libretro_game(host);
}

}  // namespace

Frontend& frontend() {
  static Frontend callbacks;
  return callbacks;
}

RETRO_API unsigned retro_api_version() { return RETRO_API_VERSION; }

RETRO_API void retro_set_environment(retro_environment_t environment) {
  Frontend& f = frontend();
  f.environment = environment;
  retro_log_callback log{};
  f.log = environment(RETRO_ENVIRONMENT_GET_LOG_INTERFACE, &log) ? log.log : nullptr;
  f.answers_av_enable = true;
  bool no_content = true;
  environment(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &no_content);
  declare_core_options(environment);
  describe_controllers();
}
RETRO_API void retro_set_video_refresh(retro_video_refresh_t video) { frontend().video = video; }
RETRO_API void retro_set_audio_sample(retro_audio_sample_t) {}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t batch) {
  frontend().audio_batch = batch;
}
RETRO_API void retro_set_input_poll(retro_input_poll_t poll) { frontend().input_poll = poll; }
RETRO_API void retro_set_input_state(retro_input_state_t state) { frontend().input_state = state; }
RETRO_API void retro_set_controller_port_device(unsigned port, unsigned device) {
  if (port == 0) frontend().pad_device = device;
}

RETRO_API void retro_init() {}
RETRO_API void retro_deinit() {}

RETRO_API void retro_get_system_info(retro_system_info* info) {
  *info = {};
  info->library_name = "plasmaworm";
  info->library_version = PLASMAWORM_VERSION;
  info->valid_extensions = "pwgame";
  info->need_fullpath = false;
  info->block_extract = false;
}

RETRO_API void retro_get_system_av_info(retro_system_av_info* info) {
  *info = {};
  info->geometry = picture_geometry(libretro_host().options);
  info->timing.fps = 1e9 / RetracePeriodNs;
  info->timing.sample_rate = SampleRate;
}

RETRO_API bool retro_load_game(const retro_game_info* content) {
  LibretroHost& host = libretro_host();
  host = LibretroHost{};
  if (content && content->data && !take_kept_game(host, *content)) return false;
  if (!host.watching) host.options = read_core_options();
  retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
  if (!ask(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format))
    return refuse("the frontend cannot show 32-bit pixels");
  bool can_dupe = false;
  frontend().can_dupe = ask(RETRO_ENVIRONMENT_GET_CAN_DUPE, &can_dupe) && can_dupe;
  describe_pad();
  retro_keyboard_callback keyboard{keyboard_event};
  ask(RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK, &keyboard);
  return start_libretro_game(host);
}

RETRO_API bool retro_load_game_special(unsigned, const retro_game_info*, size_t) { return false; }

// The game is let go of only here: a frame the frontend ran may be run
// again (run-ahead, a state loaded) as long as the game is loaded.
// The credit line is printed by the instance whose last frame was shown:
// behind run-ahead's second instance, the first one shows none.
RETRO_API void retro_unload_game() {
  LibretroHost& host = libretro_host();
  end_libretro_game(host, host.video_enabled);
  host = LibretroHost{};
}

RETRO_API void retro_reset() { start_next_game(libretro_host()); }

RETRO_API void retro_run() {
  LibretroHost& host = libretro_host();
  host.video_enabled = frame_is_shown();
  start_paced_frame(host.clock, monotonic_ns(), the_pc().monitor.last_retrace_ns);
  if (pad_in_port())
    poll_pad(host);
  else if (frontend().input_poll)
    frontend().input_poll();
  const bool played = host.playing && play_frame(host.game);
  if (!played) {
    // The game is over. Only a frame the player sees ends it: run-ahead's
    // unseen frames are rolled back.
    if (host.video_enabled) ask(RETRO_ENVIRONMENT_SHUTDOWN, nullptr);
    repeat_picture(host);
  }
  send_silence(host);
  ++host.sound_frames;
}

RETRO_API unsigned retro_get_region() { return RETRO_REGION_NTSC; }
RETRO_API void* retro_get_memory_data(unsigned) { return nullptr; }
RETRO_API size_t retro_get_memory_size(unsigned) { return 0; }
RETRO_API void retro_cheat_reset() {}
RETRO_API void retro_cheat_set(unsigned, bool, const char*) {}
