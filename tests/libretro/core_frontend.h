// A small libretro frontend for the tests: loads plasmaworm_libretro.so with
// dlopen and drives it through the libretro API alone, as RetroArch does,
// keeping what the core hands it: each picture, the sound, what it asks.
#pragma once

#include <libretro.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct CorePicture {
  unsigned width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // XRGB8888, the unused top byte cleared
};

// What the frontend answers the core's questions with: RetroArch's answers
// by default; an older or a smaller frontend (GNOME Games) answers fewer.
struct FrontendAnswers {
  unsigned core_options_version = 2;  // 0: only SET_VARIABLES, as before version 1
  bool log_interface = true;
  bool audio_video_enable = true;  // GET_AUDIO_VIDEO_ENABLE is answered
  bool can_dupe = true;
};

// A core option as the frontend's menu shows it.
struct DeclaredOption {
  std::string key, label, info;
  std::vector<std::string> values, value_labels;
  std::string default_value;
  std::string legacy_text;  // "label; values" as SET_VARIABLES declared it
};

struct LoggedMessage {
  retro_log_level level;
  std::string text;
};

struct CoreFrontend {
  // Loads the core (from path: a copy of it is another instance) and sets
  // its callbacks; the core's options start as the player would find them,
  // at their defaults.
  explicit CoreFrontend(const FrontendAnswers& answers = {},
                        const std::string& path = LIBRETRO_CORE);
  ~CoreFrontend();
  CoreFrontend(const CoreFrontend&) = delete;
  CoreFrontend& operator=(const CoreFrontend&) = delete;

  // A game with no content, or with a kept game's text as content.
  bool load();
  bool load_kept_game(const std::string& text);
  void unload();

  // One retro_run; shown is what GET_AUDIO_VIDEO_ENABLE answers for it.
  void run(bool shown = true);
  std::vector<std::uint8_t> save();
  bool restore(const std::vector<std::uint8_t>& state);

  // The RetroPad's buttons held (RETRO_DEVICE_ID_JOYPAD_*), as the next
  // input poll finds them.
  void hold(unsigned button, bool held);
  // A key as RetroArch's keyboard callback hands it over.
  void press_key(unsigned keycode);
  // The device the player chose for port 0 (RETRO_DEVICE_*).
  void plug(unsigned device);

  FrontendAnswers answers;
  void* handle = nullptr;
  void (*init)() = nullptr;
  void (*deinit)() = nullptr;
  void (*set_environment)(retro_environment_t) = nullptr;
  void (*set_video_refresh)(retro_video_refresh_t) = nullptr;
  void (*set_audio_sample)(retro_audio_sample_t) = nullptr;
  void (*set_audio_sample_batch)(retro_audio_sample_batch_t) = nullptr;
  void (*set_input_poll)(retro_input_poll_t) = nullptr;
  void (*set_input_state)(retro_input_state_t) = nullptr;
  void (*set_controller_port_device)(unsigned, unsigned) = nullptr;
  void (*get_system_info)(retro_system_info*) = nullptr;
  void (*get_system_av_info)(retro_system_av_info*) = nullptr;
  bool (*load_game)(const retro_game_info*) = nullptr;
  void (*unload_game)() = nullptr;
  void (*reset)() = nullptr;
  void (*run_frame)() = nullptr;
  size_t (*serialize_size)() = nullptr;
  bool (*serialize)(void*, size_t) = nullptr;
  bool (*unserialize)(const void*, size_t) = nullptr;

  // What the core told the frontend.
  std::map<unsigned, int> asks;  // how often each environment command came
  bool supports_no_game = false;
  unsigned pixel_format = ~0u;
  int options_version_used = -1;  // 2 or 1 for SET_CORE_OPTIONS(_V2), 0 for SET_VARIABLES
  std::vector<DeclaredOption> declared_options;
  std::map<std::string, std::string> options;  // the values the player chose
  std::vector<std::vector<retro_controller_description>> controller_ports;
  std::vector<retro_input_descriptor> input_descriptors;
  retro_keyboard_event_t keyboard = nullptr;
  std::vector<retro_game_geometry> geometry_changes;
  int shutdown_asks = 0;
  std::vector<LoggedMessage> log;     // through the log interface
  std::vector<std::string> messages;  // SET_MESSAGE's, for the screen

  // What it handed over in the latest run, and in all of them.
  bool picture_handed_over = false;
  bool duplicate_frame = false;  // it asked for the last picture again
  unsigned duplicate_width = 0, duplicate_height = 0;
  std::size_t duplicate_pitch = 0;
  CorePicture picture;
  std::vector<std::size_t> sound_batches;  // samples (stereo pairs) a batch
  bool sound_was_silent = true;

  bool keep_pictures = true;  // else, as for timing the core, only noted
  bool shown = true;
  std::uint32_t buttons_held = 0;
  std::int16_t stick_x = 0, stick_y = 0;  // the left stick, right and down positive
  std::string content;                    // the kept game's text, while it is loaded
};

// Frames run, each shown, and the pictures they handed over.
inline std::vector<CorePicture> run_frames(CoreFrontend& core, int frames) {
  std::vector<CorePicture> pictures;
  for (int i = 0; i < frames; ++i) {
    core.run();
    pictures.push_back(core.picture);
  }
  return pictures;
}
