#include "tests/libretro/core_frontend.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

CoreFrontend* current = nullptr;

bool environment(unsigned command, void* data) {
  CoreFrontend& f = *current;
  switch (command) {
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
      f.supports_no_game = *static_cast<const bool*>(data);
      return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
      f.pixel_format = *static_cast<const unsigned*>(data);
      return true;
    case RETRO_ENVIRONMENT_SET_VARIABLES:
      f.declared_options.clear();
      for (auto* v = static_cast<const retro_variable*>(data); v->key; ++v)
        f.declared_options.push_back(*v);
      return true;
    case RETRO_ENVIRONMENT_GET_VARIABLE: {
      auto* variable = static_cast<retro_variable*>(data);
      const auto value = f.options.find(variable->key);
      variable->value = value == f.options.end() ? nullptr : value->second.c_str();
      return variable->value != nullptr;
    }
    case RETRO_ENVIRONMENT_SET_KEYBOARD_CALLBACK:
      f.keyboard = static_cast<const retro_keyboard_callback*>(data)->callback;
      return true;
    case RETRO_ENVIRONMENT_SET_GEOMETRY:
      f.geometry_changes.push_back(*static_cast<const retro_game_geometry*>(data));
      return true;
    case RETRO_ENVIRONMENT_GET_AUDIO_VIDEO_ENABLE:
      *static_cast<int*>(data) = f.shown ? 3 : 0;
      return true;
    case RETRO_ENVIRONMENT_SHUTDOWN: ++f.shutdown_asks; return true;
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS: return true;
    default: return false;
  }
}

void video(const void* data, unsigned width, unsigned height, size_t pitch) {
  CoreFrontend& f = *current;
  f.picture_handed_over = true;
  if (!data) {
    f.duplicate_frame = true;
    return;
  }
  if (!f.keep_pictures) return;
  f.picture.width = width;
  f.picture.height = height;
  f.picture.pixels.resize(std::size_t{width} * height);
  for (unsigned y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(data) + y * pitch);
    for (unsigned x = 0; x < width; ++x) f.picture.pixels[y * width + x] = row[x] & 0xFFFFFFu;
  }
}

size_t audio_batch(const std::int16_t* samples, size_t frames) {
  CoreFrontend& f = *current;
  f.sound_batches.push_back(frames);
  for (size_t i = 0; i < 2 * frames; ++i) f.sound_was_silent &= samples[i] == 0;
  return frames;
}

void audio_sample(std::int16_t, std::int16_t) { current->sound_was_silent = false; }

void input_poll() {}

std::int16_t input_state(unsigned port, unsigned device, unsigned index, unsigned id) {
  const CoreFrontend& f = *current;
  if (port != 0) return 0;
  if (device == RETRO_DEVICE_ANALOG && index == RETRO_DEVICE_INDEX_ANALOG_LEFT)
    return id == RETRO_DEVICE_ID_ANALOG_X   ? f.stick_x
           : id == RETRO_DEVICE_ID_ANALOG_Y ? f.stick_y
                                            : 0;
  if (device != RETRO_DEVICE_JOYPAD || id >= 32) return 0;
  return (f.buttons_held >> id & 1) != 0;
}

template <typename Function>
void find(void* handle, Function& function, const char* name) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (!function) {
    std::fprintf(stderr, "core_frontend: the core has no %s\n", name);
    std::abort();
  }
}

}  // namespace

CoreFrontend::CoreFrontend(const char* path) {
  handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "core_frontend: %s\n", dlerror());
    std::abort();
  }
  find(handle, init, "retro_init");
  find(handle, deinit, "retro_deinit");
  find(handle, set_environment, "retro_set_environment");
  find(handle, set_video_refresh, "retro_set_video_refresh");
  find(handle, set_audio_sample, "retro_set_audio_sample");
  find(handle, set_audio_sample_batch, "retro_set_audio_sample_batch");
  find(handle, set_input_poll, "retro_set_input_poll");
  find(handle, set_input_state, "retro_set_input_state");
  find(handle, get_system_info, "retro_get_system_info");
  find(handle, get_system_av_info, "retro_get_system_av_info");
  find(handle, load_game, "retro_load_game");
  find(handle, unload_game, "retro_unload_game");
  find(handle, reset, "retro_reset");
  find(handle, run_frame, "retro_run");
  find(handle, serialize_size, "retro_serialize_size");
  find(handle, serialize, "retro_serialize");
  find(handle, unserialize, "retro_unserialize");
  current = this;
  // In the order RetroArch calls them.
  set_environment(environment);
  for (const retro_variable& variable : declared_options) options[variable.key] = "off";
  set_video_refresh(video);
  set_audio_sample(audio_sample);
  set_audio_sample_batch(audio_batch);
  set_input_poll(input_poll);
  set_input_state(input_state);
  init();
}

CoreFrontend::~CoreFrontend() {
  current = this;
  unload();
  deinit();
  dlclose(handle);
  current = nullptr;
}

bool CoreFrontend::load() {
  current = this;
  return load_game(nullptr);
}

bool CoreFrontend::load_kept_game(const std::string& text) {
  current = this;
  content = text;
  const retro_game_info info{"kept.pwgame", content.data(), content.size(), nullptr};
  return load_game(&info);
}

void CoreFrontend::unload() {
  current = this;
  unload_game();
  content.clear();
}

void CoreFrontend::run(bool shown_frame) {
  current = this;
  shown = shown_frame;
  picture_handed_over = duplicate_frame = false;
  run_frame();
}

std::vector<std::uint8_t> CoreFrontend::save() {
  current = this;
  std::vector<std::uint8_t> state(serialize_size());
  if (!serialize(state.data(), state.size())) state.clear();
  return state;
}

bool CoreFrontend::restore(const std::vector<std::uint8_t>& state) {
  current = this;
  return unserialize(state.data(), state.size());
}

void CoreFrontend::hold(unsigned button, bool held) {
  if (held)
    buttons_held |= 1u << button;
  else
    buttons_held &= ~(1u << button);
}

void CoreFrontend::press_key(unsigned keycode) {
  current = this;
  keyboard(true, keycode, 0, 0);
  keyboard(false, keycode, 0, 0);
}
