// Save states: the whole run, so that a state loaded plays on bit for bit as
// the game it was saved from. RetroArch saves one each frame for rewind and
// two or more for run-ahead, so it is kept small: the ring table never
// changes and is not in it, and the Screen is not either, as every pixel the
// game writes it writes to its shadow buffer too. The border's record is
// not kept: between frames the beam is at the retrace, where entry 0's
// colour is all there is to it. Each field is laid down by itself, with no
// padding between, so that the same run always saves the same bytes.
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "platform/hosts/libretro/libretro_host.h"

namespace {

constexpr std::uint32_t StateTag = 0x31535750;  // "PWS1"

struct SavedRun {
  std::uint32_t tag = StateTag;
  GameOptions keywords;
  MonsterBand band;
  WormState worm;
  std::int32_t mode;
  Dac dac;
  KeyBuffer keys;
  PadState pad;
  std::uint64_t retraces;
  std::uint64_t sound_frames;
  std::uint32_t script_typed, script_read;
  ShadowBuffer shadow;  // and the Screen, which holds the same
};

// Lays down, or takes up, each of the values in turn.
template <typename Field, typename... Values>
void lay(Field& field, Values&... values) {
  (field(values), ...);
}

// Every field of the state, in its order, one scalar or byte array at a time.
template <typename Run, typename Field>
void each_field(Run& run, Field&& field) {
  lay(field, run.tag, run.keywords.debug, run.keywords.nomonster, run.band.indices);
  auto& worm = run.worm;
  lay(field, worm.x, worm.y, worm.heading, worm.frame_counter, worm.last_key, worm.game_over);
  lay(field, run.mode, run.dac);
  for (auto& key : run.keys.keys) lay(field, key.code, key.scan);
  lay(field, run.keys.first, run.keys.count, run.keys.scan_pending, run.keys.pending_scan);
  lay(field, run.pad.held_ways, run.pad.dpad, run.pad.typed, run.pad.end_held);
  lay(field, run.retraces, run.sound_frames, run.script_typed, run.script_read, run.shadow.pixels);
}

// A Screen's worth: kept off the frontend's stack.
SavedRun& scratch() {
  static SavedRun run;
  return run;
}

std::size_t state_size() {
  SavedRun run{};
  std::size_t size = 0;
  each_field(run, [&size](const auto& value) { size += sizeof value; });
  return size;
}

bool between(int value, int low, int high) { return value >= low && value <= high; }

// A state this core could have saved, for the game being played.
bool fits(const SavedRun& run, const LibretroHost& host) {
  const KeyBuffer& keys = run.keys;
  return run.tag == StateTag && between(run.worm.x, 0, ScreenWidth - 1) &&
         between(run.worm.y, 0, ScreenHeight - 1) &&
         between(static_cast<int>(run.worm.heading), 0, 3) &&
         (run.mode == GraphicsMode || run.mode == TextMode) &&
         between(keys.first, 0, KeyBufferSize - 1) && between(keys.count, 0, KeyBufferSize) &&
         between(run.pad.dpad, -1, 3) && between(run.pad.typed, -1, 3) &&
         run.script_read <= run.script_typed && run.script_typed <= host.scripted.count;
}

}  // namespace

RETRO_API size_t retro_serialize_size() { return state_size(); }

RETRO_API bool retro_serialize(void* data, size_t size) {
  const LibretroHost& host = libretro_host();
  if (!host.playing || size < state_size()) return false;
  if (std::memcmp(host.vga.screen.pixels, host.game.shadow->pixels, ScreenSize) != 0) {
    std::fprintf(stderr, "plasmaworm: the screen is not the shadow buffer: no state saved\n");
    return false;
  }
  SavedRun& run = scratch();
  run = {StateTag,
         host.game.options,
         host.game.band,
         host.game.worm,
         host.vga.mode,
         host.vga.dac,
         host.keys,
         host.pad,
         host.retraces.passed,
         host.sound_frames,
         host.scripted.typed,
         host.scripted.read,
         *host.game.shadow};
  auto* at = static_cast<std::uint8_t*>(data);
  each_field(run, [&at](const auto& value) {
    std::memcpy(at, &value, sizeof value);
    at += sizeof value;
  });
  return true;
}

RETRO_API bool retro_unserialize(const void* data, size_t size) {
  LibretroHost& host = libretro_host();
  if (!host.playing || size < state_size()) return false;
  SavedRun& run = scratch();
  const auto* at = static_cast<const std::uint8_t*>(data);
  each_field(run, [&at](auto& value) {
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
  });
  if (!fits(run, host)) return false;
  if (run.keywords.debug != host.options.debug) {
    host.options.debug = run.keywords.debug;
    retro_game_geometry geometry = picture_geometry(host.options);
    frontend().environment(RETRO_ENVIRONMENT_SET_GEOMETRY, &geometry);
  }
  host.options.nomonster = run.keywords.nomonster;
  host.game.options = run.keywords;
  host.game.band = run.band;
  host.game.worm = run.worm;
  *host.game.shadow = run.shadow;
  std::memcpy(host.vga.screen.pixels, run.shadow.pixels, ScreenSize);
  host.vga.mode = run.mode;
  for (int i = 0; i < 256; ++i) {
    const auto& [red, green, blue] = run.dac[i];
    load_dac_entry(host.vga, static_cast<std::uint8_t>(i), red, green, blue);
  }
  host.border = {host.vga.palette[0], {}};
  host.keys = run.keys;
  host.pad = run.pad;
  host.retraces.passed = run.retraces;
  host.sound_frames = run.sound_frames;
  host.scripted.typed = run.script_typed;
  host.scripted.read = run.script_read;
  return true;
}
