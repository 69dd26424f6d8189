#include "tools/replay/replay.h"

#include <cstddef>
#include <vector>

#include "game/game_view.h"
#include "game/run_game.h"
#include "tools/replay/autopilot.h"
#include "tools/replay/sha256.h"

namespace {

nlohmann::ordered_json band_json(const MonsterBand& band) {
  return nlohmann::ordered_json::array({band.m[0], band.m[1], band.m[2], band.m[3]});
}

std::unique_ptr<FinalFrame> capture_final_frame(const GameView& game) {
  auto frame = std::make_unique<FinalFrame>();
  frame->worm = *game.worm;
  frame->band = *game.band;
  frame->screen = screen();
  frame->shadow = *game.shadow;
  frame->dac = headless_dac();
  frame->palette_writes = headless_palette_write_count();
  return frame;
}

}  // namespace

const char* end_reason(const WormState& worm) {
  if (worm.last_key == EscKey) return "esc";
  if (worm.game_over) return "collision";
  return "limit";
}

std::string trace_line(const GameView& game) {
  const WormState& worm = *game.worm;
  nlohmann::ordered_json line;
  line["frame"] = worm.frame_counter;
  line["x"] = worm.x;
  line["y"] = worm.y;
  line["heading"] = static_cast<int>(worm.heading);
  line["key"] = worm.last_key;
  line["band"] = band_json(*game.band);
  line["screen_sha256"] = sha256_hex(screen().pixels, ScreenSize);
  return line.dump();
}

ReplayResult play_replay(const ReplayOptions& options, const FrameWatcher& each_frame) {
  ReplayResult result;
  std::size_t next_key = 0;
  const auto queue_keys_for = [&](std::uint64_t frame) {
    for (; next_key < options.keys.size() &&
           static_cast<std::uint64_t>(options.keys[next_key].frame) <= frame;
         ++next_key) {
      headless_queue_key(options.keys[next_key].code);
    }
  };

  headless_reset();
  headless_set_frame_limit(options.max_frames);
  HeadlessHooks hooks;
  hooks.at_retrace = [&] {
    if (each_frame) each_frame(*game_in_progress());
    // The iteration that starts now has the frame counter of the retraces so far.
    queue_keys_for(headless_retrace_count());
  };
  if (options.autopilot) {
    // Typed just before the game looks for a key, unless a scripted key waits.
    hooks.at_key_poll = [] {
      if (headless_keys_waiting() > 0) return;
      if (const auto key = autopilot_key(*game_in_progress())) headless_queue_key(*key);
    };
  }
  hooks.at_mode_switch = [&](int mode) {
    const GameView* game = game_in_progress();
    if (mode == TextMode && game) result.final_frame = capture_final_frame(*game);
  };
  headless_set_hooks(std::move(hooks));
  queue_keys_for(0);

  std::vector<const char*> argv{"plasmaworm"};
  for (const std::string& word : options.words) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  result.exit_status = run_game(static_cast<int>(argv.size() - 1), argv.data());
  result.output = headless_output();
  headless_reset();
  return result;
}

nlohmann::ordered_json replay_summary(const ReplayResult& result) {
  const FinalFrame& last = *result.final_frame;
  std::vector<std::uint8_t> palette;
  for (const auto& entry : last.dac) palette.insert(palette.end(), entry.begin(), entry.end());

  nlohmann::ordered_json summary;
  summary["frames"] = last.worm.frame_counter;
  summary["end"] = end_reason(last.worm);
  summary["x"] = last.worm.x;
  summary["y"] = last.worm.y;
  summary["heading"] = static_cast<int>(last.worm.heading);
  summary["band"] = band_json(last.band);
  summary["screen_sha256"] = sha256_hex(last.screen.pixels, ScreenSize);
  summary["shadow_sha256"] = sha256_hex(last.shadow.pixels, ScreenSize);
  summary["palette_sha256"] = sha256_hex(palette.data(), palette.size());
  summary["palette_writes"] = last.palette_writes;
  summary["stdout"] = result.output;
  summary["exit_status"] = result.exit_status;
  return summary;
}
