/*
 * Plays one game on the headless display, which is shared by the whole process, and turns what it
 * leaves into a result, trace lines and a summary. play_replay resets the display, queues the
 * script and then, for each iteration, lets the autopilot type, plays the frame and calls the
 * watcher. trace_line hashes the live screen, so it belongs inside the watcher, while
 * replay_summary needs only the copied result and works after the display has been reset.
 */
#include "tools/replay/replay.h"

#include <cstddef>
#include <vector>

#include "game/frame_counter.h"
#include "game/frame_loop.h"
#include "tools/replay/autopilot.h"
#include "tools/replay/sha256.h"

namespace {

nlohmann::ordered_json band_json(const MonsterBand& band) {
  return nlohmann::ordered_json::array(
      {band.indices[0], band.indices[1], band.indices[2], band.indices[3]});
}

std::unique_ptr<FinalState> take_headless_final_state(const Game& game) {
  auto state = std::make_unique<FinalState>();
  take_final_state(*state, game, headless_dac(), headless_video_mode(),
                   headless_palette_write_count());
  return state;
}

}  // namespace

std::int32_t completed_frame(const Game& game) { return previous_frame(game.worm.frame_counter); }

std::string trace_line(const Game& game) {
  const WormState& worm = game.worm;
  nlohmann::ordered_json line;
  line["frame"] = completed_frame(game);
  line["x"] = worm.x;
  line["y"] = worm.y;
  line["heading"] = static_cast<int>(worm.heading);
  line["key"] = worm.last_key;
  line["band"] = band_json(game.band);
  line["screen_sha256"] = sha256_hex(screen().pixels, ScreenSize);
  return line.dump();
}

ReplayResult play_replay(const ReplayOptions& options, const FrameWatcher& each_frame) {
  ReplayResult result;
  headless_reset();
  headless_type_script(options.keys.data(), options.keys.size());
  std::vector<const char*> argv{"plasmaworm"};
  for (const std::string& word : options.words) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  Game game;
  // The list ends in a null pointer as main's argv does, and the count leaves it out: the one word
  // debug makes three entries and a count of 2.
  if (!start_game(game, static_cast<int>(argv.size() - 1), argv.data())) {
    result.exit_status = 1;
  } else {
    // A limit of 0 plays no frame, yet the final state is still taken and the game ended.
    for (std::uint64_t frames = 0; !options.max_frames || frames < *options.max_frames; ++frames) {
      // The autopilot types only when no scripted key waits.
      if (options.autopilot && headless_keys_waiting() == 0) {
        if (const auto key = autopilot_key(game)) headless_queue_key(*key);
      }
      // The watcher is not called for an iteration whose play_frame returns false.
      if (!play_frame(game)) break;
      if (each_frame) each_frame(game);
    }
    result.final_state = take_headless_final_state(game);
    end_game(game);
  }
  // Read after end_game, so that anything printed while ending is included, and before the display
  // is reset.
  result.output = headless_output();
  headless_reset();
  return result;
}

nlohmann::ordered_json replay_summary(const ReplayResult& result) {
  // The caller must have checked that final_state is not null, as it is when the game could not
  // start.
  const FinalState& last = *result.final_state;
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
