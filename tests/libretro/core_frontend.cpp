/*
 * Hands a core plain callback functions and records what comes back in the frontend's fields for
 * tests to read. The callbacks carry no context argument, so they find their frontend through one
 * shared pointer, which the methods that enter the core set first. Construction loads the library,
 * looks up its entry points, lets the core declare its options, fills in their defaults and only
 * then initialises it. Each run then brings pictures, sound and questions back through the
 * callbacks, while button and stick state is read straight from the fields. Destruction unloads
 * the game and shuts the core down before the library goes.
 */
#include "tests/libretro/core_frontend.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/libretro/core_library.h"

namespace {

// With two frontends alive, the one whose method last entered a core gets the callbacks. Calling a
// function pointer such as reset directly leaves this unchanged, and destroying any frontend nulls
// it until another method sets it.
CoreFrontend* current = nullptr;

// A legacy option, "label; first|second|...", read as RetroArch reads it:
// the label ends at the first "; ", and the first value is the default.
DeclaredOption legacy_option(const retro_variable& variable) {
  // "Speed; slow|fast" gives the label "Speed", the values slow and fast, and the default slow.
  // Text without "; " stays whole as the label, with no values and no default.
  const std::string text = variable.value;
  DeclaredOption option{variable.key, text, "", {}, {}, "", text};
  const std::size_t end = text.find("; ");
  if (end == std::string::npos) return option;
  option.label = text.substr(0, end);
  for (std::size_t at = end + 2;;) {
    const std::size_t bar = text.find('|', at);
    // For the last value bar is npos, and substr cuts the huge count to what is left. Pushing
    // before the break means values has a front even when nothing follows the "; ".
    option.values.push_back(text.substr(at, bar - at));
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  option.value_labels = option.values;
  option.default_value = option.values.front();
  return option;
}

// An option of version 1 or 2, whose values end at an empty one.
template <typename Definition>
DeclaredOption defined_option(const Definition& definition) {
  // Absent texts become empty strings, because building a std::string from a null pointer is
  // undefined.
  DeclaredOption option{definition.key,
                        definition.desc ? definition.desc : "",
                        definition.info ? definition.info : "",
                        {},
                        {},
                        definition.default_value ? definition.default_value : "",
                        ""};
  for (const retro_core_option_value* value = definition.values; value->value; ++value) {
    option.values.push_back(value->value);
    option.value_labels.push_back(value->label ? value->label : value->value);
  }
  return option;
}

// Serves both versions, since their definitions share the field names read here. A later
// declaration replaces the earlier one whole.
template <typename Definition>
void declare(CoreFrontend& f, const Definition* definitions, int version) {
  f.declared_options.clear();
  f.options_version_used = version;
  for (const Definition* definition = definitions; definition->key; ++definition)
    f.declared_options.push_back(defined_option(*definition));
}

void RETRO_CALLCONV log_message(retro_log_level level, const char* format, ...) {
  // Longer messages are cut to 4095 characters and the terminator.
  char text[4096];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  current->log.push_back({level, text});
}

bool environment(unsigned command, void* data) {
  CoreFrontend& f = *current;
  // Counted before the answer is chosen, so refused and unknown commands show up in asks too.
  ++f.asks[command];
  switch (command) {
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
      f.supports_no_game = *static_cast<const bool*>(data);
      return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
      f.pixel_format = *static_cast<const unsigned*>(data);
      return true;
    case RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION:
      *static_cast<unsigned*>(data) = f.answers.core_options_version;
      return f.answers.core_options_version > 0;
    case RETRO_ENVIRONMENT_SET_VARIABLES:
      f.declared_options.clear();
      f.options_version_used = 0;
      for (auto* v = static_cast<const retro_variable*>(data); v->key; ++v)
        f.declared_options.push_back(legacy_option(*v));
      return true;
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS:
      // A refusal leaves the recorded options alone, so the core can declare them again in an
      // older form.
      if (f.answers.core_options_version < 1) return false;
      declare(f, static_cast<const retro_core_option_definition*>(data), 1);
      return true;
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2:
      if (f.answers.core_options_version < 2) return false;
      // The definitions are recorded although the answer is false. A core that took that for a
      // refusal and declared again would overwrite them and lower options_version_used.
      declare(f, static_cast<const retro_core_options_v2*>(data)->definitions, 2);
      return false;  // no categories shown
    case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
      if (!f.answers.log_interface) return false;
      static_cast<retro_log_callback*>(data)->log = log_message;
      return true;
    case RETRO_ENVIRONMENT_SET_MESSAGE:
      f.messages.push_back(static_cast<const retro_message*>(data)->msg);
      return true;
    case RETRO_ENVIRONMENT_GET_CAN_DUPE:
      *static_cast<bool*>(data) = f.answers.can_dupe;
      return true;
    case RETRO_ENVIRONMENT_SET_CONTROLLER_INFO:
      f.controller_ports.clear();
      for (auto* port = static_cast<const retro_controller_info*>(data); port->types; ++port)
        f.controller_ports.emplace_back(port->types, port->types + port->num_types);
      return true;
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
      f.input_descriptors.clear();
      for (auto* d = static_cast<const retro_input_descriptor*>(data); d->description; ++d)
        f.input_descriptors.push_back(*d);
      return true;
    case RETRO_ENVIRONMENT_GET_VARIABLE: {
      auto* variable = static_cast<retro_variable*>(data);
      const auto value = f.options.find(variable->key);
      // The pointer leads into the options map, so it holds until that option is changed or
      // erased.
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
      if (!f.answers.audio_video_enable) return false;
      *static_cast<int*>(data) = f.shown ? 3 : 0;
      return true;
    case RETRO_ENVIRONMENT_SHUTDOWN: ++f.shutdown_asks; return true;
    default: return false;
  }
}

void video(const void* data, unsigned width, unsigned height, size_t pitch) {
  CoreFrontend& f = *current;
  f.picture_handed_over = true;
  // Null data means the last picture stands, so picture keeps its pixels and only the duplicate's
  // measures are noted.
  if (!data) {
    f.duplicate_frame = true;
    f.duplicate_width = width;
    f.duplicate_height = height;
    f.duplicate_pitch = pitch;
    return;
  }
  if (!f.keep_pictures) return;
  f.picture.width = width;
  f.picture.height = height;
  f.picture.pixels.resize(std::size_t{width} * height);
  for (unsigned y = 0; y < height; ++y) {
    // pitch counts bytes and may exceed the row's pixels: with a pitch of 1536, row 2 starts at
    // byte 3072 whatever the width. The padding is dropped from the copy.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(data) + y * pitch);
    for (unsigned x = 0; x < width; ++x) f.picture.pixels[y * width + x] = row[x] & 0xFFFFFFu;
  }
}

size_t audio_batch(const std::int16_t* samples, size_t frames) {
  CoreFrontend& f = *current;
  f.sound_batches.push_back(frames);
  // A frame is a left and right pair, so 735 frames are 1470 samples. Once false, the flag stays
  // false across runs until a test sets it again.
  for (size_t i = 0; i < 2 * frames; ++i) f.sound_was_silent &= samples[i] == 0;
  return frames;
}

// Any single sample counts as sound, even a zero one.
void audio_sample(std::int16_t, std::int16_t) { current->sound_was_silent = false; }

void input_poll() {}

std::int16_t input_state(unsigned port, unsigned device, unsigned index, unsigned id) {
  const CoreFrontend& f = *current;
  if (port != 0) return 0;
  if (device == RETRO_DEVICE_ANALOG && index == RETRO_DEVICE_INDEX_ANALOG_LEFT)
    return id == RETRO_DEVICE_ID_ANALOG_X   ? f.stick_x
           : id == RETRO_DEVICE_ID_ANALOG_Y ? f.stick_y
                                            : 0;
  // Shifting a 32-bit value by 32 or more is undefined, so larger ids, the joypad mask query among
  // them, read as not held.
  if (device != RETRO_DEVICE_JOYPAD || id >= 32) return 0;
  return (f.buttons_held >> id & 1) != 0;
}

template <typename Function>
void find(void* handle, Function& function, const char* name) {
  // The type comes from the member passed in, so a wrong signature there would go unnoticed by the
  // compiler.
  function = reinterpret_cast<Function>(core_function(handle, name));
  if (!function) {
    std::fprintf(stderr, "core_frontend: the core has no %s\n", name);
    std::abort();
  }
}

}  // namespace

CoreFrontend::CoreFrontend(const FrontendAnswers& frontend_answers, const std::string& path)
    : answers(frontend_answers) {
  std::string why;
  handle = load_core_library(path, why);
  if (!handle) {
    std::fprintf(stderr, "core_frontend: %s\n", why.c_str());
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
  find(handle, set_controller_port_device, "retro_set_controller_port_device");
  find(handle, get_system_info, "retro_get_system_info");
  find(handle, get_system_av_info, "retro_get_system_av_info");
  find(handle, load_game, "retro_load_game");
  find(handle, unload_game, "retro_unload_game");
  find(handle, reset, "retro_reset");
  find(handle, run_frame, "retro_run");
  find(handle, serialize_size, "retro_serialize_size");
  find(handle, serialize, "retro_serialize");
  find(handle, unserialize, "retro_unserialize");
  // Must come before set_environment, during which the core may already call environment.
  current = this;
  // In the order RetroArch calls them.
  set_environment(environment);
  // The declarations arrive inside set_environment, and init may ask for values, so the defaults
  // go in between. Options declared later get no entry here.
  for (const DeclaredOption& option : declared_options) options[option.key] = option.default_value;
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
  unload_core_library(handle);
  current = nullptr;
}

bool CoreFrontend::load() {
  current = this;
  return load_game(nullptr);
}

bool CoreFrontend::load_kept_game(const std::string& text) {
  current = this;
  // The member keeps the text alive while the game is loaded, since info only points into it.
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
  // Only these two are reset for each run; sound batches, messages and the log pile up until a
  // test clears them.
  picture_handed_over = duplicate_frame = false;
  run_frame();
}

std::vector<std::uint8_t> CoreFrontend::save() {
  current = this;
  std::vector<std::uint8_t> state(serialize_size());
  // A failed save comes back as an empty vector.
  if (!serialize(state.data(), state.size())) state.clear();
  return state;
}

bool CoreFrontend::restore(const std::vector<std::uint8_t>& state) {
  current = this;
  return unserialize(state.data(), state.size());
}

// button must be below 32. Holding button 3 sets bit value 8, which input_state then reports as 1
// for id 3.
void CoreFrontend::hold(unsigned button, bool held) {
  if (held)
    buttons_held |= 1u << button;
  else
    buttons_held &= ~(1u << button);
}

void CoreFrontend::plug(unsigned device) {
  current = this;
  set_controller_port_device(0, device);
}

void CoreFrontend::press_key(unsigned keycode) {
  current = this;
  // Needs a core that has registered its keyboard callback. Press and release both arrive before
  // the next run, with no character and no modifiers.
  keyboard(true, keycode, 0, 0);
  keyboard(false, keycode, 0, 0);
}
