// A game played in the real window with --record, keys pressed by xdotool at
// moments that fall anywhere in a frame: the replay tool, given the kept
// game, plays the game the window showed, to the frame it ended on. What the window showed comes
// from its own F9 recording, a GIF of the picture at every 2nd retrace.
#include <dirent.h>
#include <gif_lib.h>
#include <sys/stat.h>

#include <map>
#include <nlohmann/json.hpp>

#include "platform/player/text/kept_game.h"
#include "tests/desktop_session.h"
#include "tools/replay/sha256.h"

namespace {

using namespace desktop;

// The screen of each frame the GIF kept, as the SHA-256 of its pixels: its
// rows at 4:3 taken back to the VGA's 200, each the first of the rows whose
// middle lies over that VGA row.
std::vector<std::string> gif_screens(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  std::vector<std::string> screens;
  if (!gif) return screens;
  if (DGifSlurp(gif) == GIF_OK) {
    for (int k = 0; k < gif->ImageCount; ++k) {
      const SavedImage& image = gif->SavedImages[k];
      const int width = image.ImageDesc.Width, height = image.ImageDesc.Height;
      std::vector<GifByteType> vga;
      for (int y = 0, last = -1; y < height; ++y) {
        const int row = (2 * y + 1) * 200 / (2 * height);
        if (row == last) continue;
        last = row;
        vga.insert(vga.end(), image.RasterBits + y * width, image.RasterBits + (y + 1) * width);
      }
      screens.push_back(sha256_hex(vga.data(), vga.size()));
    }
  }
  DGifCloseFile(gif, &error);
  return screens;
}

std::vector<std::string> files_in(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class RecordedGame : public DesktopGame {
 protected:
  // plasmaworm-replay with these arguments; its stdout, after it has ended.
  std::string replay(const std::vector<std::string>& args) {
    std::vector<std::string> argv{REPLAY_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = spawn(argv, {}, {}, dir_ + "/replay.out", dir_ + "/replay.err");
    const std::optional<int> status = wait_for_exit(pid, 30s);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << read_file(dir_ + "/replay.err");
    return read_file(dir_ + "/replay.out");
  }
};

TEST_F(RecordedGame, TheKeptGameReplaysTheGameTheWindowShowedToItsLastFrame) {
  const std::string kept = dir_ + "/best.pwgame";
  start_game({"--config", "debug", "--record", kept, "NoMonster", "plasma"});
  const Window window = find_window();
  ASSERT_NE(window, 0u) << err();
  focus(window);
  xdotool("key F9");
  // A widening spiral, each leg longer than the one before it the same way;
  // an arrow key (two codes, steering nowhere) and a burst of letters more
  // than the type-ahead buffer holds among the turns.
  const std::pair<const char*, int> steps[] = {
      {"key 4", 230},  {"key 2", 310},  {"key Up", 90},
      {"key 6", 470},  {"key 8", 520},  {"type --delay 0 qwertyuiopasdfghjkl", 0},
      {"key 4", 1130}, {"key 2", 1270}, {"key 6", 1390},
      {"key 8", 1530}};
  for (const auto& [keys, pause] : steps) {
    xdotool(keys);
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
  }
  const bool escaped = still_playing();
  if (escaped) xdotool("key Escape");
  const std::optional<int> status = game_exit(5s);
  ASSERT_TRUE(status) << "the game did not end";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << err();
  EXPECT_EQ(out(), Credit);

  // The keywords as the game read them from every word it was given: here
  // the settings file's name is one of them, and the replay must see it too.
  const std::string text = read_file(kept);
  EXPECT_TRUE(text.starts_with("plasmaworm game\nwords: debug nomonster\nkeys: ~")) << text;
  KeptGame game;
  std::string error;
  ASSERT_TRUE(parse_kept_game(text, kept, game, error)) << error;
  EXPECT_EQ(format_kept_game(game), text);
  EXPECT_GE(game.keys.size(), 20u) << text;
  EXPECT_EQ(files_in(dir_), (std::vector<std::string>{"best.pwgame", "err", "out", "pictures"}));
  const std::vector<std::string> gifs = files_in(dir_ + "/pictures/plasmaworm");
  ASSERT_EQ(gifs.size(), 1u) << err();
  const std::vector<std::string> shown = gif_screens(dir_ + "/pictures/plasmaworm/" + gifs[0]);
  ASSERT_GT(shown.size(), 100u);

  const nlohmann::json summary = nlohmann::json::parse(
      replay({"--game", kept, "--summary", "--trace", dir_ + "/trace.jsonl"}));
  std::map<std::string, int> frame_of;
  std::istringstream lines(read_file(dir_ + "/trace.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json frame = nlohmann::json::parse(line);
    frame_of.emplace(frame["screen_sha256"].get<std::string>(), frame["frame"].get<int>());
  }
  // Every picture the window recorded is one of the replay's, in the same
  // order, the last one the game's last frame or the one before (the GIF
  // keeps every 2nd).
  int previous = -1;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const auto found = frame_of.find(shown[k]);
    ASSERT_NE(found, frame_of.end())
        << "the window's picture " << k << " is no frame of the replay";
    EXPECT_GE(found->second, previous) << k;
    previous = found->second;
  }
  const int frames = summary["frames"];
  EXPECT_GE(previous, frames - 2) << "the window's game went on to frame " << frames - 1;
  EXPECT_EQ(summary["end"], escaped ? "esc" : "collision");
}

// Without --record nothing is kept; a file that cannot be kept is refused
// before the window opens.
TEST_F(RecordedGame, OnlyARecordAskedForIsWrittenAndABadOneIsRefusedAtOnce) {
  start_game({"nomonster"});
  ASSERT_NE(find_window(), 0u) << err();
  xdotool("key Escape");
  expect_clean_end();
  EXPECT_EQ(files_in(dir_), (std::vector<std::string>{"err", "out"}));

  start_game({"--record", dir_ + "/no/such/folder/game.pwgame"});
  const std::optional<int> status = game_exit(5s);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2);
  EXPECT_NE(err().find("no/such/folder/game.pwgame"), std::string::npos) << err();
  EXPECT_EQ(out(), "");
}

// A FIFO or a device for --record or --config is no file a game can keep or
// be set by: refused at once with status 2, before any window, even with a
// reader waiting at the FIFO.
TEST_F(RecordedGame, FifosAndDevicesAreRefusedBeforeTheWindow) {
  const std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--record", fifo}, "a FIFO"},   {{"--record", "/dev/null", "nomonster"}, "a device"},
      {{"--config", fifo}, "a FIFO"},   {{"--config=/dev/zero"}, "a device"},
      {{"--config", dir_}, "a folder"},
  };
  for (const auto& [words, why] : cases) {
    SCOPED_TRACE(words[0]);
    start_game(words);
    const std::optional<int> status = game_exit(5s);
    ASSERT_TRUE(status) << "the game waited";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << err();
    const std::string said = err();
    EXPECT_NE(said.find(why), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(out(), "");
  }
  close(reader);
}

}  // namespace
