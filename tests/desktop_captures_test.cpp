// F12 and F9 in the real window, onto a pictures folder on a disk that is
// full or slow (tests/disk_limits.cpp, loaded under the game): the game goes
// on and ends in order, whatever the pictures meet.
#include <dirent.h>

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
  std::string pictures() const { return dir_ + "/pictures/plasmaworm"; }

  // The game, steered left so that it ends by itself in 2.28 s, with the
  // pictures folder on a disk of these limits, and the kept game recorded.
  void start_on_disk(const std::vector<std::string>& limits) {
    std::vector<std::string> env{
        "LD_PRELOAD=" DISK_LIMITS, "DISK_FOLDER=" + dir_ + "/pictures",
        // Freed memory filled, so that using it shows.
        "MALLOC_PERTURB_=165",
        // The library comes before the sanitizer's in a sanitizer build.
        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:verify_asan_link_order=0"};
    env.insert(env.end(), limits.begin(), limits.end());
    start_game({"nomonster", "--record", dir_ + "/kept.pwgame"}, env);
    const Window window = find_window();
    ASSERT_NE(window, 0u) << err();
    focus(window);
    xdotool("key 4");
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
    EXPECT_TRUE(file_exists(dir_ + "/kept.pwgame")) << "the game was not kept";
    std::filesystem::remove_all(dir_ + "/pictures");
  }
}

}  // namespace
