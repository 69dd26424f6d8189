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
#include "platform/hosts/libretro/libretro_saved_run.h"
#include "platform/machine/pc.h"

namespace {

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

std::int8_t saved_direction(PadDirection direction) {
  return direction ? static_cast<std::int8_t>(*direction) : std::int8_t{-1};
}

PadDirection loaded_direction(std::int8_t saved) {
  return saved >= 0 ? PadDirection(static_cast<PlayerMove>(saved)) : std::nullopt;
}

SavedPad saved_pad(const PadSteering& pad) {
  SavedPad saved{0, saved_direction(pad.dpad), saved_direction(pad.stick),
                 saved_direction(pad.typed), pad.end_held};
  for (int way = 0; way < 4; ++way)
    if (pad.ways_held[way]) saved.ways_held = static_cast<std::uint8_t>(saved.ways_held | 1 << way);
  return saved;
}

PadSteering loaded_pad(const SavedPad& saved) {
  PadSteering pad;
  for (int way = 0; way < 4; ++way) pad.ways_held[way] = (saved.ways_held >> way & 1) != 0;
  pad.end_held = saved.end_held;
  pad.dpad = loaded_direction(saved.dpad);
  pad.stick = loaded_direction(saved.stick);
  pad.typed = loaded_direction(saved.typed);
  return pad;
}

// The keys waiting come either from the player or, in a watched game, from
// its script alone, never both, so the order they came in follows.
void load_keyboard(PcKeyboard& keyboard, const SavedRun& run) {
  keyboard.player.buffer = run.keys;
  keyboard.player.log.retraces.passed = run.retraces;
  keyboard.script.typed = run.script_typed;
  keyboard.script.read = run.script_read;
  const bool scripted = keyboard.reads != KeysRead::All;
  const std::size_t waiting = scripted ? run.script_typed - run.script_read : run.keys.count;
  keyboard.arrivals.assign(waiting, scripted);
}

}  // namespace

RETRO_API size_t retro_serialize_size() { return state_size(); }

RETRO_API bool retro_serialize(void* data, size_t size) {
  const LibretroHost& host = libretro_host();
  const Pc& pc = the_pc();
  if (!host.playing || size < state_size()) return false;
  if (std::memcmp(pc.monitor.vga.screen.pixels, host.game.shadow->pixels, ScreenSize) != 0) {
    std::fprintf(stderr, "plasmaworm: the screen is not the shadow buffer: no state saved\n");
    return false;
  }
  SavedRun& run = scratch();
  run = {StateTag,
         played_game_fingerprint(host),
         host.game.options,
         host.game.band,
         host.game.worm,
         pc.monitor.vga.mode,
         pc.monitor.vga.dac,
         pc.keyboard.player.buffer,
         saved_pad(host.pad),
         retraces_passed(pc),
         host.sound_frames,
         pc.keyboard.script.typed,
         pc.keyboard.script.read,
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
  Pc& pc = the_pc();
  if (!host.playing || size < state_size()) return false;
  SavedRun& run = scratch();
  const auto* at = static_cast<const std::uint8_t*>(data);
  bool bools_are_bools = true;  // a byte other than 0 or 1 is no bool
  each_field(run, [&at, &bools_are_bools](auto& value) {
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(value)>, bool>) {
      bools_are_bools &= *at <= 1;
      value = *at == 1;
    } else {
      std::memcpy(&value, at, sizeof value);
    }
    at += sizeof value;
  });
  if (!bools_are_bools || !reachable(run, host, pc)) return false;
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
  VgaState& vga = pc.monitor.vga;
  std::memcpy(vga.screen.pixels, run.shadow.pixels, ScreenSize);
  vga.mode = run.mode;
  for (int i = 0; i < 256; ++i) {
    const auto& [red, green, blue] = run.dac[i];
    load_dac_entry(vga, static_cast<std::uint8_t>(i), red, green, blue);
  }
  pc.monitor.border = {vga.palette[0], {}};
  host.pad = loaded_pad(run.pad);
  host.sound_frames = run.sound_frames;
  load_keyboard(pc.keyboard, run);
  return true;
}
