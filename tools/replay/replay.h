// One whole game played on the headless display, and what it left behind.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/game.h"
#include "platform/hosts/headless/headless.h"
#include "platform/platform.h"
#include "platform/player/final_state.h"
#include "tools/replay/replay_options.h"

struct ReplayResult {
  std::unique_ptr<FinalState> final_state;  // null when the game could not start
  std::string output;                       // what the game printed, CR LF included
  int exit_status = 0;
};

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
