// Where plasmaworm-replay's outputs end up: every kind of path a user can
// name, and every way a run can fail or be broken off.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <chrono>
#include <functional>
#include <thread>

#include "tests/credit_line.h"
#include "tests/replay_tool.h"

namespace {

using namespace std::chrono_literals;
using ReplayOutputs = ReplayTool;

// lstat describes a symlink itself instead of what it points to, which the S_ISLNK checks depend
// on. If the call fails the struct stays zeroed, and a mode of 0 matches none of the file types or
// permissions tested here.
struct stat status_of(const std::string& path) {
  struct stat s {};
  lstat(path.c_str(), &s);
  return s;
}

// Names starting with a dot are kept, so a hidden temporary counts as left behind. "out" and "err"
// are passed over, so no case may use them for its outputs: they would go unnoticed. readdir gives
// no fixed order; the names are sorted, and expected lists must be written sorted too.
std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* entry = readdir(d)) {
      const std::string name = entry->d_name;
      if (name != "." && name != ".." && name != "out" && name != "err") names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Looks at the two ends only: the text must start with the line for frame 0 and finish with a
// complete line. An empty text fails the first test, so back() is never called on it.
bool is_trace(const std::string& text) {
  return text.rfind("{\"frame\":0,", 0) == 0 && text.back() == '\n';
}

// One row of the table below. The test calls prepare on a fresh folder, runs the tool with args,
// compares status and stderr, then calls check if there is one, and last compares the folder's
// names with files. That list includes whatever prepare made and must be in sorted order.
struct OutputCase {
  const char* what;
  std::function<std::string(const std::string& dir)>
      prepare;                    // why the case cannot run here, if it cannot
  std::vector<std::string> args;  // "@" stands for the test's folder
  int status;
  std::string error;  // a part of stderr; "" for none at all
  std::function<void(const std::string& dir, const ProcessResult&)> check;
  std::vector<std::string> files;  // what the folder holds after
};

std::string nothing(const std::string&) { return ""; }
// Makes both a file and a folder, whichever the case needs. Every case prepared by it therefore
// lists "adir" and "old" as what remains.
std::string with_old(const std::string& dir) {
  write_file(dir + "/old", "old");
  mkdir((dir + "/adir").c_str(), 0755);
  return "";
}
// 255 bytes is the longest file name on the usual Linux file systems. With names this long, a
// temporary made by adding a few characters to the output's name would not fit, yet the output
// must still be written.
const std::string LongName(254, 'n');
const std::string LongestName(255, 'n');

const OutputCase OutputCases[] = {
    {"a new name is created",
     nothing,
     {"--trace", "@/t.jsonl"},
     0,
     "",
     [](const std::string& dir, const ProcessResult&) {
       EXPECT_TRUE(is_trace(read_file(dir + "/t.jsonl")));
     },
     {"t.jsonl"}},
    {"a regular file is replaced by a new one with its permissions",
     [](const std::string& dir) {
       write_file(dir + "/t.jsonl", "old");
       // The mode is set by chmod because the one a new file gets depends on the umask. 0640 is
       // unlike the usual 0644, so a replacement created with default permissions would show.
       chmod((dir + "/t.jsonl").c_str(), 0640);
       return std::string();
     },
     {"--trace", "@/t.jsonl"},
     0,
     "",
     [](const std::string& dir, const ProcessResult&) {
       EXPECT_TRUE(is_trace(read_file(dir + "/t.jsonl")));
       // The mask drops the file type bits of st_mode and leaves the permissions with the set-id
       // and sticky bits.
       EXPECT_EQ(status_of(dir + "/t.jsonl").st_mode & 07777, 0640u);
     },
     {"t.jsonl"}},
    {"a name of 254 bytes",
     nothing,
     {"--trace", "@/" + LongName},
     0,
     "",
     [](const std::string& dir, const ProcessResult&) {
       EXPECT_TRUE(is_trace(read_file(dir + "/" + LongName)));
     },
     {LongName}},
    {"a name of 255 bytes", nothing, {"--png", "@/" + LongestName}, 0, "", nullptr, {LongestName}},
    {"a symlink keeps pointing at its target, which is replaced",
     [](const std::string& dir) {
       write_file(dir + "/target", "old");
       // The link's target is relative, so it has to be resolved from the folder of the link and
       // not from the tool's working directory.
       return std::string(symlink("target", (dir + "/link").c_str()) == 0 ? "" : "no symlinks");
     },
     {"--trace", "@/link"},
     0,
     "",
     [](const std::string& dir, const ProcessResult&) {
       // A rename onto the link's own name would put a regular file in its place. Both halves are
       // needed: the link is still a link, and the new content is in its target.
       EXPECT_TRUE(S_ISLNK(status_of(dir + "/link").st_mode));
       EXPECT_TRUE(is_trace(read_file(dir + "/target")));
     },
     {"link", "target"}},
    {"a symlink to a name not taken yet creates its target",
     [](const std::string& dir) {
       mkdir((dir + "/sub").c_str(), 0755);
       return std::string(symlink("sub/target", (dir + "/link").c_str()) == 0 ? "" : "no symlinks");
     },
     {"--trace", "@/link"},
     0,
     "",
     [](const std::string& dir, const ProcessResult&) {
       EXPECT_TRUE(S_ISLNK(status_of(dir + "/link").st_mode));
       EXPECT_TRUE(is_trace(read_file(dir + "/sub/target")));
       // The file is created in the subfolder, and the general check after each case looks at the
       // top folder only. A temporary left beside the target would be missed without this line.
       EXPECT_EQ(names_in(dir + "/sub"), std::vector<std::string>{"target"});
     },
     {"link", "sub"}},
    {"/dev/null stays the device",
     nothing,
     {"--trace", "/dev/null", "--png", "@/p.png"},
     0,
     "",
     [](const std::string&, const ProcessResult&) {
       EXPECT_TRUE(S_ISCHR(status_of("/dev/null").st_mode));
     },
     {"p.png"}},
    {"a device node of the user's is written, not replaced",
     [](const std::string& dir) {
       // Device 1, 3 is Linux's null device. Creating a node needs privileges, so for an ordinary
       // user the case reports why and is skipped.
       return std::string(mknod((dir + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0
                              ? ""
                              : "cannot mknod (root?)");
     },
     {"--gif", "@/null"},
     0,
     "",
     [](const std::string& dir, const ProcessResult&) {
       EXPECT_TRUE(S_ISCHR(status_of(dir + "/null").st_mode));
     },
     {"null"}},
    {"--trace into /dev/full fails",
     nothing,
     {"--trace", "/dev/full"},
     2,
     "plasmaworm-replay: cannot write '/dev/full': No space left on device\n",
     nullptr,
     {}},
    {"--png into /dev/full fails",
     nothing,
     {"--png", "/dev/full"},
     2,
     "cannot write '/dev/full': ",
     nullptr,
     {}},
    {"--gif into /dev/full fails",
     nothing,
     {"--gif", "/dev/full"},
     2,
     "cannot write '/dev/full': ",
     nullptr,
     {}},
    {"--webp into /dev/full fails",
     nothing,
     {"--webp", "/dev/full"},
     2,
     "plasmaworm-replay: cannot write '/dev/full': No space left on device\n",
     nullptr,
     {}},
    {"- is standard output, with nothing else on it",
     nothing,
     {"--trace", "-"},
     0,
     "",
     [](const std::string&, const ProcessResult& r) {
       // The trace must begin at the very first byte, so anything printed ahead of it, such as the
       // credit line, fails here.
       EXPECT_TRUE(is_trace(r.out)) << r.out.substr(0, 80);
     },
     {}},
    {"/dev/stdout is standard output",
     nothing,
     {"--trace", "/dev/stdout"},
     0,
     "",
     [](const std::string&, const ProcessResult& r) {
       EXPECT_TRUE(is_trace(r.out)) << r.out.substr(0, 80);
       // Depending on the system /dev/stdout is a link or a device. Either will do, as long as it
       // was not replaced by a regular file.
       EXPECT_TRUE(S_ISLNK(status_of("/dev/stdout").st_mode) ||
                   S_ISCHR(status_of("/dev/stdout").st_mode));
     },
     {}},
    {"--summary and an output on standard output",
     nothing,
     {"--summary", "--trace", "-"},
     2,
     "plasmaworm-replay: cannot write '-': --summary writes to standard output already (--trace)\n",
     nullptr,
     {}},
    {"a folder is refused",
     with_old,
     {"--trace", "@/old", "--webp", "@/adir"},
     2,
     "/adir': it is a folder\n",
     nullptr,
     {"adir", "old"}},
    {"a folder that does not exist",
     nothing,
     {"--png", "@/none/p.png"},
     2,
     "/none/p.png': no folder '",
     nullptr,
     {}},
    {"a name ending in a slash",
     nothing,
     {"--png", "@/none/"},
     2,
     "it names a folder",
     nullptr,
     {}},
    {"a folder that takes no new file",
     nothing,
     {"--trace", "/proc/version"},
     2,
     "plasmaworm-replay: cannot write '/proc/version': its folder '/proc' takes no new file",
     nullptr,
     {}},
    {"a folder that may not be written",
     [](const std::string& dir) {
       mkdir((dir + "/locked").c_str(), 0555);
       // Root is not held back by the folder's 0555 mode, so the run would succeed and the case
       // would prove nothing.
       return std::string(geteuid() == 0 ? "root writes anywhere" : "");
     },
     {"--png", "@/locked/p.png"},
     2,
     "/locked/p.png': its folder '",
     nullptr,
     {"locked"}},
    {"two outputs on one name",
     nothing,
     {"--png", "@/same", "--gif", "@/same"},
     2,
     "/same': --png writes there already (--gif)\n",
     nullptr,
     {}},
    {"two outputs on one file through a symlink",
     [](const std::string& dir) {
       write_file(dir + "/target", "old");
       return std::string(symlink("target", (dir + "/link").c_str()) == 0 ? "" : "no symlinks");
     },
     {"--trace", "@/target", "--webp", "@/link"},
     2,
     "--trace writes there already (--webp)\n",
     [](const std::string& dir, const ProcessResult&) {
       // The clash is found by where the names lead, since the names themselves differ. Neither
       // output may touch the file.
       EXPECT_EQ(read_file(dir + "/target"), "old");
     },
     {"link", "target"}},
    {"a failed output keeps every other one from being put in place",
     with_old,
     {"--trace", "@/old", "--png", "/dev/full"},
     2,
     "cannot write '/dev/full'",
     [](const std::string& dir, const ProcessResult&) {
       // The trace itself meets no error, but the picture fails. Outputs are put in place together
       // or not at all, so the old file must still be there.
       EXPECT_EQ(read_file(dir + "/old"), "old");
     },
     {"adir", "old"}},
    {"a GIF with no frame in it keeps the old file",
     with_old,
     {"--gif", "@/old", "--from", "5000"},
     2,
     "/old': no frame to show: the game ended after 100 frames, before frame 5000\n",
     [](const std::string& dir, const ProcessResult&) {
       // The game without keys lasts 100 frames, so starting at 5000 leaves nothing to show. An
       // animation without a frame counts as a failure, and a failure must not cost the user the
       // earlier file.
       EXPECT_EQ(read_file(dir + "/old"), "old");
     },
     {"adir", "old"}},
    {"a WebP with no frame in it keeps the old file",
     with_old,
     {"--webp", "@/old", "--from", "5000"},
     2,
     "/old': ",
     [](const std::string& dir, const ProcessResult&) {
       EXPECT_EQ(read_file(dir + "/old"), "old");
     },
     {"adir", "old"}},
    {"a picture after the game's end keeps the old file",
     with_old,
     {"--png", "@/old", "--at", "5000"},
     2,
     "before frame 5000",
     [](const std::string& dir, const ProcessResult&) {
       EXPECT_EQ(read_file(dir + "/old"), "old");
     },
     {"adir", "old"}},
};

TEST_F(ReplayOutputs, EveryKindOfPathEndsWhereItLeadsOrWithOneClearLine) {
  for (const OutputCase& c : OutputCases) {
    SCOPED_TRACE(c.what);
    // gtest has already called SetUp once for this test, so each pass first takes that folder down
    // and then makes a new one. No case sees the files of the one before, and gtest's own TearDown
    // clears up after the last.
    TearDown();
    SetUp();
    const std::string skip = c.prepare(dir_);
    if (!skip.empty()) {
      std::printf("[ skipped  ] %s: %s\n", c.what, skip.c_str());
      std::fflush(stdout);  // before the next run forks a copy of it
      continue;
    }
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) {
      // The folder is put in only now because SetUp has just made it. Only an "@" at the start is
      // replaced: "@/t.jsonl" becomes dir_ + "/t.jsonl".
      if (arg[0] == '@') arg = dir_ + arg.substr(1);
    }
    const ProcessResult r = run(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    // An empty error is a demand, not a gap: stderr must then be empty as well. Otherwise the text
    // is only searched for, but the message must still be a single line.
    if (c.error.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    if (c.check) c.check(dir_, r);
    // No temporary name is ever left behind.
    EXPECT_EQ(names_in(dir_), c.files);
  }
}

// A folder is refused at once, before a long game that could never be kept.
TEST_F(ReplayOutputs, ABadPathIsRefusedBeforeTheGame) {
  mkdir((dir_ + "/adir").c_str(), 0755);
  const auto start = std::chrono::steady_clock::now();
  // The autopilot and the fourfold scale would make a run that takes far longer than the two
  // seconds allowed below. Staying under them shows that the path is looked at first.
  const ProcessResult r = run({"--autopilot", "--scale", "4", "--webp", dir_ + "/adir"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

// A FIFO is written, not replaced, and its reader gets the whole trace.
TEST_F(ReplayOutputs, AFifoIsWrittenForItsReader) {
  const std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string got;
  // Opening a FIFO waits for the other end, so the reader has its own thread; reading it here
  // before or after the run would block one side or the other.
  std::thread reader([&] { got = read_file(fifo); });
  const ProcessResult r = run({"--trace", fifo});
  // The reader finishes when the writing end is closed, and only after the join may this thread
  // look at what it stored in got.
  reader.join();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, Credit);
  EXPECT_TRUE(is_trace(got));
  EXPECT_TRUE(S_ISFIFO(status_of(fifo).st_mode));
}

// Broken off mid-game by any of the usual signals, a run ends by that signal
// and leaves the folder as it was.
TEST_F(ReplayOutputs, ASignalMidRunLeavesNoTemporaryAndTheOldFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    write_file(dir_ + "/old.webp", "old");
    const pid_t pid = fork();
    if (pid == 0) {
      // The tool's own stdout and stderr are sent to /dev/null so that they do not mix with the
      // test's report.
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      const std::string out = dir_ + "/old.webp", trace = dir_ + "/new.jsonl";
      execl(REPLAY_PROGRAM, REPLAY_PROGRAM, "--autopilot", "--scale", "4", "--webp", out.c_str(),
            "--trace", trace.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails. The parent then sees an ordinary exit with 127 instead of a
      // death by signal, and its checks fail.
      _exit(127);
    }
    // Until both temporaries are there.
    for (int tries = 0; tries < 500 && names_in(dir_).size() < 3; ++tries)
      std::this_thread::sleep_for(10ms);
    // The three names are the old file and one temporary for each of the two outputs. The wait
    // above gives up after 500 tries of 10 ms, about five seconds.
    ASSERT_EQ(names_in(dir_).size(), 3u) << "the run did not start its outputs";
    std::this_thread::sleep_for(100ms);
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    // The process must really die by the signal. Catching it, cleaning up and exiting with some
    // status would not do, since a shell or a parent process could not tell that the run was
    // broken off.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(names_in(dir_), std::vector<std::string>{"old.webp"});
    EXPECT_EQ(read_file(dir_ + "/old.webp"), "old");
  }
}

// A file read (a kept game, a key script) is no output: writing over it would
// lose it. Refused by what the file is, whatever names lead to it.
TEST_F(ReplayOutputs, AnOutputOntoAFileReadIsRefused) {
  const std::string game = "plasmaworm game\nwords:\nkeys: 3:52\n";
  struct Case {
    std::vector<std::string> args;  // "%" stands for the test's folder
    const char* said;
  };
  // The four cases reach the input by the same name, by the name without the "@", through a
  // symlink, and with a symlink on the reading side against a "./" in the output's path. Comparing
  // the names as text would miss the last two.
  const Case cases[] = {
      {{"--game", "%/g", "--png", "%/g"}, "'%/g': --game reads it (--png)"},
      {{"--keys", "@%/k", "--trace", "%/k"}, "'%/k': --keys reads it (--trace)"},
      {{"--keys", "@%/k", "--gif", "%/link"}, "'%/link': --keys reads it (--gif)"},
      {{"--game", "%/link-to-g", "--webp", "%/./g"}, "'%/./g': --game reads it (--webp)"},
  };
  for (const Case& c : cases) {
    write_file(dir_ + "/g", game);
    write_file(dir_ + "/k", "3:52");
    // create_symlink fails if the name is taken, so the links of the previous case go first. On
    // the first pass there are none, which remove accepts.
    std::filesystem::remove(dir_ + "/link");
    std::filesystem::remove(dir_ + "/link-to-g");
    std::filesystem::create_symlink(dir_ + "/k", dir_ + "/link");
    std::filesystem::create_symlink("g", dir_ + "/link-to-g");
    std::vector<std::string> args;
    std::string said = c.said;
    for (std::string arg : c.args) {
      // Only the "%" is replaced, so the slash after it stays: "@%/k" becomes "@", the folder and
      // "/k". The loop goes on until no "%/" is left.
      for (std::size_t at; (at = arg.find("%/")) != std::string::npos;) arg.replace(at, 1, dir_);
      args.push_back(arg);
    }
    for (std::size_t at; (at = said.find("%/")) != std::string::npos;) said.replace(at, 1, dir_);
    SCOPED_TRACE(c.args[0] + " " + c.args[2]);
    const ProcessResult r = run(args);
    EXPECT_EQ(r.status, 2) << r.err;
    // The message gives the output's path as the user typed it, not the file it leads to: for the
    // link it says "/link", and the "./" is kept.
    EXPECT_EQ(r.err, "plasmaworm-replay: cannot write " + said + "\n");
    EXPECT_EQ(read_file(dir_ + "/g"), game);
    EXPECT_EQ(read_file(dir_ + "/k"), "3:52");
    // Both links are still there and no temporary was added, so the refusal came without a trace
    // in the folder.
    EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"g", "k", "link", "link-to-g"}));
  }
}

}  // namespace
