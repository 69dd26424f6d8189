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

struct CoreFrontend {
  // Loads the core and sets its callbacks; the core's options start as the
  // player would find them, every one "off".
  explicit CoreFrontend(const char* path = LIBRETRO_CORE);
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

  void* handle = nullptr;
  void (*init)() = nullptr;
  void (*deinit)() = nullptr;
  void (*set_environment)(retro_environment_t) = nullptr;
  void (*set_video_refresh)(retro_video_refresh_t) = nullptr;
  void (*set_audio_sample)(retro_audio_sample_t) = nullptr;
  void (*set_audio_sample_batch)(retro_audio_sample_batch_t) = nullptr;
  void (*set_input_poll)(retro_input_poll_t) = nullptr;
  void (*set_input_state)(retro_input_state_t) = nullptr;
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
  bool supports_no_game = false;
  unsigned pixel_format = ~0u;
  std::vector<retro_variable> declared_options;
  std::map<std::string, std::string> options;  // the values the player chose
  retro_keyboard_event_t keyboard = nullptr;
  std::vector<retro_game_geometry> geometry_changes;
  int shutdown_asks = 0;

  // What it handed over in the latest run, and in all of them.
  bool picture_handed_over = false;
  bool duplicate_frame = false;  // it asked for the last picture again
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
