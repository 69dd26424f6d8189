// The core's face to the frontend: what it is, what it plays, and one game
// frame for each retro_run.
#include <cstdio>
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
// frames it never shows. A frontend that cannot say shows every frame.
bool frame_is_shown() {
  int enabled = 3;
  if (!ask(RETRO_ENVIRONMENT_GET_AUDIO_VIDEO_ENABLE, &enabled)) return true;
  return (enabled & 1) != 0;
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

// A kept game as content: its keys and keywords, or one line on stderr.
bool take_kept_game(LibretroHost& host, const retro_game_info& content) {
  const std::string_view text(static_cast<const char*>(content.data), content.size);
  const char* name = content.path ? content.path : "content";
  KeptGame kept;
  std::string error;
  if (!parse_kept_game(text, name, kept, error)) {
    std::fprintf(stderr, "plasmaworm: %s\n", error.c_str());
    return false;
  }
  host.watching = true;
  host.script = std::move(kept.keys);
  host.options.nomonster = kept.keywords.nomonster;
  host.options.debug = kept.keywords.debug;
  return true;
}

// A new game's picture may differ in size from the last one's.
void start_next_game(LibretroHost& host) {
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
  frontend().environment = environment;
  bool no_content = true;
  environment(RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME, &no_content);
  declare_core_options(environment);
}
RETRO_API void retro_set_video_refresh(retro_video_refresh_t video) { frontend().video = video; }
RETRO_API void retro_set_audio_sample(retro_audio_sample_t) {}
RETRO_API void retro_set_audio_sample_batch(retro_audio_sample_batch_t batch) {
  frontend().audio_batch = batch;
}
RETRO_API void retro_set_input_poll(retro_input_poll_t poll) { frontend().input_poll = poll; }
RETRO_API void retro_set_input_state(retro_input_state_t state) { frontend().input_state = state; }
RETRO_API void retro_set_controller_port_device(unsigned, unsigned) {}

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
  if (!ask(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) {
    std::fprintf(stderr, "plasmaworm: the frontend cannot show 32-bit pixels\n");
    return false;
  }
  describe_pad();
  retro_keyboard_callback keyboard{keyboard_event};
  ask(RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK, &keyboard);
  return start_libretro_game(host);
}

RETRO_API bool retro_load_game_special(unsigned, const retro_game_info*, size_t) { return false; }

// The game is let go of only here: a frame the frontend ran may be run
// again (run-ahead, a state loaded) as long as the game is loaded.
RETRO_API void retro_unload_game() {
  LibretroHost& host = libretro_host();
  if (host.playing) end_game(host.game);
  host = LibretroHost{};
}

RETRO_API void retro_reset() { start_next_game(libretro_host()); }

RETRO_API void retro_run() {
  LibretroHost& host = libretro_host();
  host.video_enabled = frame_is_shown();
  start_paced_frame(host.clock, monotonic_ns(), the_pc().monitor.last_retrace_ns);
  poll_pad(host);
  const bool played = host.playing && play_frame(host.game);
  if (!played) {
    // The game is over. Only a frame the player sees ends it: run-ahead's
    // unseen frames are rolled back.
    if (host.video_enabled) ask(RETRO_ENVIRONMENT_SHUTDOWN, nullptr);
    if (frontend().video) frontend().video(nullptr, 0, 0, 0);
  }
  send_silence(host);
  ++host.sound_frames;
}

RETRO_API unsigned retro_get_region() { return RETRO_REGION_NTSC; }
RETRO_API void* retro_get_memory_data(unsigned) { return nullptr; }
RETRO_API size_t retro_get_memory_size(unsigned) { return 0; }
RETRO_API void retro_cheat_reset() {}
RETRO_API void retro_cheat_set(unsigned, bool, const char*) {}
