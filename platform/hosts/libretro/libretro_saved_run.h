// A save state's fields, in the order they are laid down: the core writes
// and reads them, and the fuzzer mutates them one at a time.
#pragma once

#include <cstdint>

#include "game/game_options.h"
#include "game/worm.h"
#include "palette/monster_band.h"
#include "plasma/shadow_buffer.h"
#include "platform/pc/key_buffer.h"
#include "platform/pc/vga_state.h"

inline constexpr std::uint32_t StateTag = 0x33535750;  // "PWS3"

// The pad as the rule keeps it, in bytes: a direction as its PlayerMove, -1
// for none.
struct SavedPad {
  std::uint8_t ways_held;  // a bit for each PlayerMove
  std::int8_t dpad, stick, typed;
  bool end_held;
};

struct SavedRun {
  std::uint32_t tag = StateTag;
  std::uint64_t game;  // the game it was saved from: played_game_fingerprint
  GameOptions keywords;
  MonsterBand band;
  WormState worm;
  std::int32_t mode;
  Dac dac;
  KeyBuffer keys;
  SavedPad pad;
  std::uint64_t retraces;
  std::uint64_t sound_frames;
  std::uint32_t script_typed, script_read;
  ShadowBuffer shadow;  // and the Screen, which holds the same
};

// Every field of the state, in its order, one scalar or byte array at a time.
template <typename Run, typename Field>
void each_field(Run& run, Field&& field) {
  const auto lay = [](auto& to, auto&... values) { (to(values), ...); };
  lay(field, run.tag, run.game, run.keywords.debug, run.keywords.nomonster, run.band.indices);
  auto& worm = run.worm;
  lay(field, worm.x, worm.y, worm.heading, worm.frame_counter, worm.last_key, worm.game_over);
  lay(field, run.mode, run.dac);
  for (auto& key : run.keys.keys) lay(field, key.code, key.scan);
  lay(field, run.keys.first, run.keys.count, run.keys.scan_pending, run.keys.pending_scan);
  lay(field, run.pad.ways_held, run.pad.dpad, run.pad.stick, run.pad.typed, run.pad.end_held);
  lay(field, run.retraces, run.sound_frames, run.script_typed, run.script_read, run.shadow.pixels);
}

struct LibretroHost;
struct Pc;

// What is being played, to tell one game's states from another's: whether a
// kept game is watched and, if so, its keys.
std::uint64_t played_game_fingerprint(const LibretroHost& host);

// A state this core could have saved for the game being played, field by
// field.
bool reachable(const SavedRun& run, const LibretroHost& host, const Pc& pc);
