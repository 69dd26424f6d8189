// What the replay tool shows of a game, frame by frame: the picture of each
// iteration's retrace, the Screen through the DAC as it stood then, to set
// beside what a libretro frontend is handed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/output/picture.h"
#include "tests/libretro/core_frontend.h"
#include "tests/test_files.h"
#include "tools/replay/replay.h"

struct ReplayedGame {
  std::vector<CorePicture> pictures;  // one for each frame played
  ReplayResult result;
};

// The game plasmaworm-replay --game plays for the kept game's text, with
// these replay options before it.
inline ReplayedGame replay_kept_game(const std::string& kept_game,
                                     std::vector<std::string> options = {}) {
  const std::string dir = make_test_folder("libretro_replay");
  const std::string path = dir + "/game.pwgame";
  write_file(path, kept_game);
  options.insert(options.begin(), {"plasmaworm-replay", "--game", path});
  std::vector<const char*> argv;
  for (const std::string& option : options) argv.push_back(option.c_str());
  ReplayOptions replay;
  std::string error;
  EXPECT_EQ(parse_replay_options(static_cast<int>(argv.size()), argv.data(), replay, error),
            ParseOutcome::Ok)
      << error;
  std::remove(path.c_str());
  std::remove(dir.c_str());
  ReplayedGame game;
  game.result = play_replay(replay, [&game](const Game&) {
    const Picture shot = picture_of_screen(screen(), headless_retrace_dac(), 1, false);
    CorePicture picture{static_cast<unsigned>(shot.width), static_cast<unsigned>(shot.height),
                        shot.argb};
    for (std::uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFFu;
    game.pictures.push_back(std::move(picture));
  });
  return game;
}

// The 320 x 200 inside a picture with a border of that many pixels.
inline CorePicture inside_border(const CorePicture& picture, unsigned border) {
  CorePicture inner{picture.width - 2 * border, picture.height - 2 * border, {}};
  for (unsigned y = border; y < picture.height - border; ++y) {
    const auto row = picture.pixels.begin() + y * picture.width;
    inner.pixels.insert(inner.pixels.end(), row + border, row + picture.width - border);
  }
  return inner;
}

inline bool same_picture(const CorePicture& a, const CorePicture& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}
