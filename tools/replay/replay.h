// One whole game played on the headless display, and what it left behind.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/game.h"
#include "game/worm.h"
#include "palette/monster_band.h"
#include "plasma/shadow_buffer.h"
#include "platform/hosts/headless/headless.h"
#include "platform/platform.h"
#include "tools/replay/replay_options.h"

// What the last frame left, taken before the game ends and the switch back
// to text mode clears the picture.
struct FinalFrame {
  WormState worm;
  MonsterBand band;
  Screen screen;
  ShadowBuffer shadow;
  Dac dac;
  std::uint64_t palette_writes;
};

struct ReplayResult {
  std::unique_ptr<FinalFrame> final_frame;  // null when the game could not start
  std::string output;                       // what the game printed, CR LF included
  int exit_status = 0;
};

// How the game ended: "esc", "collision", or "limit" when the frame limit
// stopped it.
const char* end_reason(const WormState& worm);

// Called after every frame played, with the game as its iteration left it;
// headless_retrace_dac() and the Screen are the picture of its retrace.
using FrameWatcher = std::function<void(const Game& game)>;

// The frame counter of the iteration just completed: the game's own has
// already moved on to the next.
std::int32_t completed_frame(const Game& game);

// Plays the game the options describe: the scripted keys, the frame limit,
// the autopilot. The words go to the game as its arguments.
ReplayResult play_replay(const ReplayOptions& options, const FrameWatcher& each_frame = {});

// One --trace line for the iteration just completed.
std::string trace_line(const Game& game);

// The --summary object, fields in their documented order.
nlohmann::ordered_json replay_summary(const ReplayResult& result);
