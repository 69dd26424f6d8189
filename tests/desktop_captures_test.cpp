// F12 and F9 in the real window, onto a pictures folder on a disk that is
// full or slow (tests/disk_limits.cpp, loaded under the game): the game goes
// on and ends in order, whatever the pictures meet.
#include <dirent.h>

#include <sstream>
#include <thread>

#include "tests/desktop_session.h"

namespace {

using namespace desktop;

// Everything in the folder, the writing's temporary names too.
std::vector<std::string> files_in(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}

class DesktopCaptures : public DesktopGame {
 protected:
  // What the game holds in memory now, in kB.
  long resident_kb() const {
    std::istringstream status(read_file("/proc/" + std::to_string(game_) + "/status"));
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
  }
  std::string pictures() const { return dir_ + "/pictures/plasmaworm"; }

  // The game with the pictures folder on a disk of these limits, and the
  // kept game recorded; steered by the key script, unless told another
  // left, so that it ends by itself in 2.28 s.
  void start_on_disk(const std::vector<std::string>& limits, const std::string& script = HeadLeft) {
    std::vector<std::string> env{
        "LD_PRELOAD=" DISK_LIMITS, "DISK_FOLDER=" + dir_ + "/pictures",
        // Freed memory filled, so that using it shows.
        "MALLOC_PERTURB_=165",
        // The library comes before the sanitizer's in a sanitizer build, which
        // keeps no freed memory back: the memory kept is the game's.
        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:verify_asan_link_order=0:quarantine_size_mb=0"};
    env.insert(env.end(), limits.begin(), limits.end());
    env.push_back(script);
    start_probe({"nomonster", "--record", dir_ + "/kept.pwgame"}, env);
    const Window window = find_window();
    ASSERT_NE(window, 0u) << err();
    focus(window);
  }
};

TEST_F(DesktopCaptures, AFullDiskFailsThePictureWithItsReasonAndTheGameEndsInOrder) {
  struct Case {
    const char* key;
    const char* said;
  };
  for (const Case& c : {Case{"F9", "plasmaworm: the recording failed: "},
                        Case{"F12", "plasmaworm: cannot save the screenshot: "}}) {
    SCOPED_TRACE(c.key);
    start_on_disk({"DISK_ROOM=65536"});
    xdotool(std::string("key ") + c.key);
    expect_clean_end(10s, false);
    const std::string said = err();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
    EXPECT_TRUE(files_in(pictures()).empty()) << files_in(pictures())[0];
    EXPECT_TRUE(file_exists(dir_ + "/kept.pwgame")) << "the game was not kept: " << said;
    std::filesystem::remove_all(dir_ + "/pictures");
  }
}

// A recording that the disk stops is over, and the window's title says so
// at once: it no longer says recording while the game goes on.
TEST_F(DesktopCaptures, ARecordingTheDiskStopsLeavesTheTitle) {
  start_on_disk({"DISK_ROOM=65536"});
  const Window window = find_window();
  xdotool("key F9");
  const auto said_failed = [this] {
    return err().find("the recording failed: ") != std::string::npos;
  };
  for (const auto give_up = Clock::now() + 2s; !said_failed() && Clock::now() < give_up;)
    std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(said_failed()) << err();
  EXPECT_TRUE(title_is(window, "plasmaworm", 500ms)) << window_title(x_, window);
  expect_clean_end(10s, false);
}

// The game steered in a widening spiral for 465 frames, 6.6 s, F9 pressed as
// it starts or F12 30 times a second, onto a folder that takes 50 KB a
// second: far slower than a GIF frame a retrace. The game keeps its memory
// and its end: the window goes at once, the writing a few seconds after,
// with a word for what was not written.
TEST_F(DesktopCaptures, ASlowFolderHoldsNeitherTheGameNorItsMemoryNorItsEnd) {
  // Each leg longer than the one before it the same way; the last one, to
  // the left, has 209 frames to its wall, time for the test to end the game.
  const std::string spiral = "KEY_SCRIPT=0:52,2:50,24:54,57:56,93:52,172:50,261:54,358:56,465:52";
  struct Case {
    const char* keys;
    const char* said;  // what the bound on the pictures waiting says
  };
  for (const Case& c :
       {Case{"key F9", "plasmaworm: the recording stops: its folder takes the pictures slower"},
        Case{"key --delay 30 --repeat 200 F12", "plasmaworm: busy, not saved: "}}) {
    SCOPED_TRACE(c.keys);
    start_on_disk({"DISK_BYTES_PER_SECOND=50000"}, spiral);
    // While the game goes on: the keys take a while to type.
    std::thread pressing([&] { xdotool(c.keys); });
    // Once 2 s of pictures are waiting.
    const bool waiting = played_frames(172, 20s);
    const long rss_full = resident_kb();
    const bool spiralled = played_frames(465, 20s);
    pressing.join();
    ASSERT_TRUE(waiting && spiralled && still_playing()) << err();
    const long rss_grown = resident_kb() - rss_full;
    xdotool("key Escape");
    const auto pressed = Clock::now();
    while (mapped_game_window(x_, game_) && Clock::now() - pressed < 10s)
      std::this_thread::sleep_for(10ms);
    const double window_stayed = std::chrono::duration<double>(Clock::now() - pressed).count();
    expect_clean_end(12s, false);
    const double writing_went_on = std::chrono::duration<double>(Clock::now() - pressed).count();
    // Past the bound nothing more piles up, where the 4 s to go would pile
    // up 8 MB more.
    EXPECT_LT(rss_grown, 4 * 1024) << "kB grown once the folder could not keep up";
    EXPECT_LT(window_stayed, 2.0) << "s the window stayed after Esc";
    EXPECT_LT(writing_went_on, 8.0) << "s the writing went on after Esc";
    const std::string said = err();
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_NE(said.find("plasmaworm: still writing "), std::string::npos) << said;
    EXPECT_NE(said.find("plasmaworm: gave up writing the pictures after 5 s: those not yet "
                        "written are not saved\n"),
              std::string::npos)
        << said;
    for (const std::string& name : files_in(pictures()))
      EXPECT_NE(name.rfind(".pw-", 0), 0u) << "a temporary left behind: " << name;
    EXPECT_TRUE(file_exists(dir_ + "/kept.pwgame")) << "the game was not kept: " << said;
    std::filesystem::remove_all(dir_ + "/pictures");
  }
}

}  // namespace
