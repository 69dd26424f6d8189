// The replay tool's files when the run meets a fault: no writable temporary
// folder, a full one, a signal midway, a power cut after the run (the file is
// on the disk before it takes the old one's place), a game with no frame for
// the animation. Disks are stood for by tests/disk_limits.cpp.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "tests/replay_tool.h"

namespace {

using namespace std::chrono_literals;

#if defined(PLASMAWORM_TOOL_UNDER_QEMU)
// The emulated tool is started by a native shell, which cannot load an ARM
// library: qemu hands the preload to the tool alone.
const std::pair<std::string, std::string> DiskPreload{"QEMU_SET_ENV", "LD_PRELOAD=" DISK_LIMITS};
#else
const std::pair<std::string, std::string> DiskPreload{"LD_PRELOAD", DISK_LIMITS};
#endif

class OutputFailure : public ReplayTool {
 protected:
  // The tool run with these variables set, as they were afterwards.
  ProcessResult run_with(const std::vector<std::pair<std::string, std::string>>& env,
                         const std::vector<std::string>& args) {
    std::vector<std::pair<std::string, std::optional<std::string>>> before;
    for (const auto& [name, value] : env) {
      const char* old = std::getenv(name.c_str());
      before.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      setenv(name.c_str(), value.c_str(), 1);
    }
    const ProcessResult result = run(args);
    for (const auto& [name, value] : before) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    return result;
  }

  // The disk library under the tool, for the folder given; in a sanitizer
  // build it comes before the sanitizer's.
  std::vector<std::pair<std::string, std::string>> on_disk(const std::string& folder) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {DiskPreload,
            {"DISK_FOLDER", folder},
            {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"}};
  }

  // The names in the folder that are the writing's temporaries.
  std::vector<std::string> temporaries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(".pw-", 0) == 0) names.push_back(name);
    }
    return names;
  }

  // A pipe for --webp, read to its end meanwhile.
  std::string pipe_path() {
    const std::string path = dir_ + "/pipe" + std::to_string(++pipes_);
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    reader_ = std::thread([path] { read_file(path); });
    return path;
  }
  void TearDown() override {
    if (reader_.joinable()) reader_.join();
    ReplayTool::TearDown();
  }
  std::thread reader_;
  int pipes_ = 0;
};

TEST_F(OutputFailure, AWebpForAPipeNamesTheTemporaryFolderItCouldNotUse) {
  const std::string missing = dir_ + "/no-such-folder";
  const ProcessResult r = run_with({{"TMPDIR", missing}}, {"--webp", pipe_path()});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.err, "plasmaworm-replay: no temporary file for the WebP in '" + missing +
                       "' (No such file or directory)\n");
  // Opened and closed: the reader is let go.
  reader_.join();
  const std::string full = dir_ + "/full";
  ASSERT_EQ(mkdir(full.c_str(), 0700), 0);
  auto env = on_disk(full);
  env.push_back({"TMPDIR", full});
  env.push_back({"DISK_ROOM", "1000"});
  const std::string pipe = pipe_path();
  const ProcessResult f = run_with(env, {"--webp", pipe});
  EXPECT_EQ(f.status, 2) << f.err;
  EXPECT_EQ(f.err, "plasmaworm-replay: cannot write '" + pipe + "': its temporary file in '" +
                       full + "' failed (No space left on device)\n");
}

TEST_F(OutputFailure, AnAnimationWithNoFrameSaysSoInOurWords) {
  for (const char* option : {"--gif", "--webp"}) {
    SCOPED_TRACE(option);
    const std::string path = dir_ + "/game";
    // The no-key game ends after 100 frames.
    const ProcessResult r = run({option, path, "--from", "500"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "plasmaworm-replay: cannot write '" + path +
                         "': no frame to show: the game ended after 100 frames, before frame "
                         "500\n");
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

TEST_F(OutputFailure, TheFileIsOnTheDiskBeforeItTakesItsPlaceAndTheNameAfter) {
  auto env = on_disk(dir_);
  const std::string log = dir_ + "/log";
  env.push_back({"DISK_LOG", log});
  const ProcessResult r = run_with(env, {"--png", dir_ + "/game.png"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string folder = std::filesystem::canonical(dir_).string();
  // The temporary's name, from the first line.
  const std::string said = read_file(log), first = "fsync " + folder + "/.pw-";
  ASSERT_EQ(said.rfind(first, 0), 0u) << said;
  const std::string temporary = said.substr(first.size() - 4, 12);
  EXPECT_EQ(said, "fsync " + folder + "/" + temporary + "\n" + "rename " + folder + "/" +
                      temporary + " " + folder + "/game.png\n" + "fsync " + folder + "\n");
}

// Every signal that ends a process unless caught. Under a sanitizer the
// faults are the sanitizer's to report; under qemu-user a fault signal sent
// from outside, and the last real-time signals, are the emulator's own, and
// never reach the tool it runs.
#if defined(__SANITIZE_ADDRESS__) || defined(PLASMAWORM_TOOL_UNDER_QEMU)
#define FAULTS_ARE_NOT_THE_TOOLS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FAULTS_ARE_NOT_THE_TOOLS 1
#endif
#endif
const std::vector<int> Signals = [] {
  std::vector<int> all{SIGINT,  SIGTERM, SIGHUP,  SIGPIPE, SIGUSR1,   SIGUSR2, SIGALRM,
                       SIGQUIT, SIGXFSZ, SIGXCPU, SIGPROF, SIGVTALRM, SIGIO,   SIGPWR,
                       SIGSYS,  SIGTRAP, SIGABRT, SIGILL,  SIGRTMIN};
#ifndef PLASMAWORM_TOOL_UNDER_QEMU
  all.push_back(SIGRTMAX);
#endif
#ifndef FAULTS_ARE_NOT_THE_TOOLS
  all.insert(all.end(), {SIGSEGV, SIGBUS, SIGFPE});
#endif
  return all;
}();

// A long game, recorded; the signal comes once its temporary is there.
TEST_F(OutputFailure, ASignalThatEndsTheRunTakesItsTemporaryAway) {
  for (const int signal : Signals) {
    SCOPED_TRACE(strsignal(signal));
    const pid_t pid = fork();
    if (pid == 0) {
      // As from a shell, whatever this process ignores; and no core dumped.
      for (const int each : Signals) std::signal(each, SIG_DFL);
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      if (!freopen("/dev/null", "wb", stdout)) _exit(126);
      execl(REPLAY_PROGRAM, REPLAY_PROGRAM, "--autopilot", "--gif", (dir_ + "/game.gif").c_str(),
            "nomonster", static_cast<char*>(nullptr));
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (temporaries().empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(temporaries().empty()) << "no temporary came";
    // Past opening, into the game.
    std::this_thread::sleep_for(50ms);
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "wait status " << status;
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/game.gif"));
  }
}

// A file-size limit (ulimit -f) met by the GIF: the run ends by SIGXFSZ,
// saying so in a line, and takes its temporary away.
TEST_F(OutputFailure, AFileSizeLimitIsNamedAndLeavesNoTemporary) {
  const std::string err = dir_ + "/err";
  const pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{200 * 1024, 200 * 1024}, no_core{0, 0};
    setrlimit(RLIMIT_FSIZE, &limit);
    setrlimit(RLIMIT_CORE, &no_core);
    if (!freopen("/dev/null", "wb", stdout) || !freopen(err.c_str(), "wb", stderr)) _exit(126);
    execl(REPLAY_PROGRAM, REPLAY_PROGRAM, "--autopilot", "--gif", (dir_ + "/game.gif").c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "wait status " << status;
  EXPECT_EQ(read_file(err), "plasmaworm-replay: a file passed the file-size limit (ulimit -f)\n");
  EXPECT_EQ(temporaries(), std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/game.gif"));
}

}  // namespace
