// The replay tool's standard output as the shell hands it over: full, a pipe
// whose reader is gone with SIGPIPE ignored, a file with text before the
// tool's own, a file opened to append. A failed write is status 2 and one
// line, before any file takes its place; a WebP goes where the output stands.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <webp/demux.h>

#include <cstdint>
#include <cstring>
#include <functional>

#include "tests/replay_tool.h"

namespace {

using ReplayStandardOutput = ReplayTool;

// The tool with standard output on the file descriptor given, SIGPIPE as
// the caller leaves it.
ProcessResult run_onto(int out, const std::vector<std::string>& args, const std::string& dir) {
  const std::string err = dir + "/err";
  const pid_t pid = fork();
  if (pid == 0) {
    if (dup2(out, STDOUT_FILENO) < 0 || !freopen(err.c_str(), "wb", stderr)) _exit(126);
    std::vector<char*> argv{const_cast<char*>(REPLAY_PROGRAM)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(REPLAY_PROGRAM, argv.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  return {WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, "", read_file(err)};
}

bool one_line(const std::string& text) {
  return !text.empty() && text.find('\n') == text.size() - 1;
}

TEST_F(ReplayStandardOutput, AFailedWriteIsStatusTwoAndOneLine) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--summary"}, {}, {"--help"}, {"--max-frames", "3"}}) {
    const ProcessResult r = run_onto(full, args, dir_);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(one_line(r.err)) << r.err;
    EXPECT_NE(r.err.find("standard output: No space left on device"), std::string::npos) << r.err;
  }
  close(full);
}

TEST_F(ReplayStandardOutput, AClosedPipeWithSigpipeIgnoredKeepsNoFile) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  close(pipe_ends[0]);
  signal(SIGPIPE, SIG_IGN);  // the child inherits it, as from `trap '' PIPE`
  const std::string png = dir_ + "/x.png";
  const ProcessResult r = run_onto(pipe_ends[1], {"--summary", "--png", png}, dir_);
  signal(SIGPIPE, SIG_DFL);
  close(pipe_ends[1]);
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_TRUE(one_line(r.err)) << r.err;
  EXPECT_NE(r.err.find("Broken pipe"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(png));
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    EXPECT_NE(entry.path().filename().string().rfind(".pw-", 0), 0u) << entry.path();
}

// The frames of a WebP held in the bytes, or -1 when they are none.
int webp_frames(const std::string& bytes) {
  const WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return -1;
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (!decoder) return -1;
  WebPAnimInfo info;
  const int frames =
      WebPAnimDecoderGetInfo(decoder, &info) ? static_cast<int>(info.frame_count) : -1;
  WebPAnimDecoderDelete(decoder);
  return frames;
}

// A RIFF that says its own size, from the first byte given to its last.
std::size_t riff_size(const std::string& bytes, std::size_t at) {
  if (bytes.compare(at, 4, "RIFF") != 0 || bytes.compare(at + 8, 4, "WEBP") != 0) return 0;
  std::uint32_t size = 0;
  for (int i = 3; i >= 0; --i) size = size << 8 | static_cast<std::uint8_t>(bytes[at + 4 + i]);
  return size + 8;
}

TEST_F(ReplayStandardOutput, AWebpGoesWhereTheOutputStands) {
  const std::string path = dir_ + "/f";
  const std::vector<std::string> args{"--max-frames", "5", "--webp", "-"};
  for (const int flags : {O_WRONLY | O_CREAT | O_TRUNC, O_WRONLY | O_CREAT | O_APPEND}) {
    SCOPED_TRACE(flags & O_APPEND ? ">>" : ">");
    write_file(path, "");
    const int out = open(path.c_str(), flags, 0644);
    ASSERT_GE(out, 0);
    ASSERT_EQ(write(out, "hello\n", 6), 6);
    const ProcessResult first = run_onto(out, args, dir_);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::size_t first_end = 6 + riff_size(read_file(path), 6);
    ASSERT_EQ(write(out, "between\n", 8), 8);
    const ProcessResult second = run_onto(out, args, dir_);
    ASSERT_EQ(second.status, 0) << second.err;
    close(out);

    const std::string bytes = read_file(path);
    EXPECT_EQ(bytes.substr(0, 6), "hello\n");
    ASSERT_GT(first_end, 6u);
    EXPECT_EQ(bytes.substr(first_end, 8), "between\n");
    const std::size_t second_size = riff_size(bytes, first_end + 8);
    EXPECT_EQ(first_end + 8 + second_size, bytes.size()) << "nothing after the second WebP";
    EXPECT_EQ(webp_frames(bytes.substr(6, first_end - 6)), 5);
    EXPECT_EQ(webp_frames(bytes.substr(first_end + 8)), 5);
  }
}

}  // namespace
