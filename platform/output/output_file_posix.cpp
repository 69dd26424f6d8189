#include "platform/output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "platform/output/break_off.h"
#include "platform/output/quoted_name.h"

namespace {

// The temporary names in use, for a signal to remove on its way out. Outputs
// may be opened on more than one thread: a slot is claimed, filled, and only
// then marked in use.
enum SlotState { Free, Filling, InUse };
struct Temporary {
  int folder = -1;
  char name[16] = {};
  std::thread::id opened_on;  // the thread that opened the output
  std::atomic<int> state{Free};
};
constexpr int MaxTemporaries = 16;
Temporary temporaries[MaxTemporaries];

// Only what a signal handler may call: write, unlinkat, raise.
void say_the_file_size_limit() {
  constexpr char Said[] = ": a file passed the file-size limit (ulimit -f)\n";
  const char* name = program_invocation_short_name;
  if (write(STDERR_FILENO, name, std::strlen(name)) >= 0) {
    [[maybe_unused]] const ssize_t said = write(STDERR_FILENO, Said, sizeof Said - 1);
  }
}

extern "C" void remove_temporaries(int signal) {
  if (signal == SIGXFSZ) say_the_file_size_limit();
  for (Temporary& temporary : temporaries) {
    if (temporary.state == InUse) unlinkat(temporary.folder, temporary.name, 0);
  }
  // The handler was reset on entry: the signal now ends the process as usual
  // (a fault's signal, blocked in here, comes as the handler returns).
  raise(signal);
}

// Every signal whose default action ends the process, with or without a
// core: the usual ones, the limits (SIGXFSZ, SIGXCPU), the timers, the
// faults, and the real-time signals.
std::vector<int> ending_signals() {
  std::vector<int> signals{SIGINT,  SIGTERM, SIGHUP,  SIGPIPE, SIGUSR1,   SIGUSR2, SIGALRM,
                           SIGQUIT, SIGXFSZ, SIGXCPU, SIGPROF, SIGVTALRM, SIGIO,   SIGPWR,
                           SIGSYS,  SIGTRAP, SIGABRT, SIGSEGV, SIGBUS,    SIGFPE,  SIGILL};
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

void install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = remove_temporaries;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  // Each where it still would end the process: one the program ignores, or
  // handles itself (as a fuzzer times its runs with SIGALRM, and a
  // sanitizer reports a fault), is left as it is.
  for (const int signal : ending_signals()) {
    struct sigaction old {};
    sigaction(signal, nullptr, &old);
    if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_DFL)
      sigaction(signal, &action, nullptr);
  }
}

void remove_temporaries_on_signals() {
  static std::once_flag installed;
  std::call_once(installed, install_signal_handlers);
}

Temporary* temporary_slot(int folder, const std::string& name) {
  for (Temporary& temporary : temporaries) {
    int free = Free;
    if (!temporary.state.compare_exchange_strong(free, Filling)) continue;
    temporary.folder = folder;
    std::strncpy(temporary.name, name.c_str(), sizeof temporary.name - 1);
    temporary.opened_on = std::this_thread::get_id();
    temporary.state = InUse;
    return &temporary;
  }
  return nullptr;
}

void release_slot(int folder, const std::string& name) {
  for (Temporary& temporary : temporaries) {
    if (temporary.state == InUse && temporary.folder == folder && name == temporary.name)
      temporary.state = Free;
  }
}

bool failure(std::string& error, const std::string& path, const std::string& cause) {
  error = "cannot write " + quoted_name(path) + ": " + cause;
  return false;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows the symlinks of a name that leads nowhere yet, to the name that a
// new file gets.
bool follow_to_new_name(const std::string& path, std::string& target, std::string& cause) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat link {};
    if (lstat(target.c_str(), &link) != 0) {
      if (errno == ENOENT) return true;
      cause = std::strerror(errno);
      return false;
    }
    if (!S_ISLNK(link.st_mode)) return true;
    char buffer[PATH_MAX];
    const ssize_t length = readlink(target.c_str(), buffer, sizeof buffer - 1);
    if (length < 0) {
      cause = std::strerror(errno);
      return false;
    }
    const std::string next(buffer, static_cast<std::size_t>(length));
    target = next.front() == '/' ? next : folder_of(target) + "/" + next;
  }
  cause = std::strerror(ELOOP);
  return false;
}

// Whether the file is the one standard output writes to, under any name.
bool is_standard_output(const struct stat& file) {
  struct stat standard {};
  return fstat(STDOUT_FILENO, &standard) == 0 && standard.st_dev == file.st_dev &&
         standard.st_ino == file.st_ino;
}

bool open_direct(const std::string& path, const struct stat& file, OutputFile& output,
                 std::string& error) {
  output.standard_output = path == "-" || is_standard_output(file);
  const int fd = output.standard_output ? dup(STDOUT_FILENO)
                                        : open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return failure(error, output.path, std::strerror(errno));
  output.device = file.st_dev;
  output.inode = file.st_ino;
  output.file = fdopen(fd, "wb");
  if (!output.file) {
    close(fd);
    return failure(error, output.path, std::strerror(errno));
  }
  return true;
}

bool open_temporary(const std::string& target, OutputFile& output, std::string& error) {
  const std::string folder = folder_of(target);
  output.name = name_of(target);
  if (output.name.empty()) return failure(error, output.path, "it names a folder");
  output.folder = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (output.folder < 0)
    return failure(error, output.path,
                   "no folder " + quoted_name(folder) + ": " + std::strerror(errno));
  struct stat place {};
  fstat(output.folder, &place);
  if (output.device == 0 && output.inode == 0) {
    output.device = place.st_dev;
    output.inode = place.st_ino;
    output.new_name = output.name;
  }
  remove_temporaries_on_signals();
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[16];
    std::snprintf(name, sizeof name, ".pw-%08x", static_cast<unsigned>(random()));
    Temporary* slot = temporary_slot(output.folder, name);
    if (!slot) return failure(error, output.path, "too many outputs");
    const int fd = openat(output.folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      const int cause = errno;
      slot->state = Free;
      if (cause == EEXIST) continue;
      return failure(error, output.path,
                     "its folder " + quoted_name(folder) + " takes no new file (" +
                         std::strerror(cause) + ")");
    }
    output.temporary = name;
    output.file = fdopen(fd, "wb");
    if (!output.file) {
      close(fd);
      return failure(error, output.path, std::strerror(errno));
    }
    return true;
  }
  return failure(error, output.path, "no free temporary name in " + quoted_name(folder));
}

// The new name on the disk too. The folder is open only as a path; where it
// cannot be read, the file system keeps the rename in its own time.
void sync_folder(int folder) {
  const int readable = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readable < 0) return;
  fsync(readable);
  close(readable);
}

}  // namespace

bool open_output(const std::string& path, OutputFile& output, std::string& error) {
  output.path = path;
  if (path.empty()) return failure(error, path, "the name is empty");
  struct stat file {};
  if (path == "-") {
    fstat(STDOUT_FILENO, &file);
    return open_direct(path, file, output, error);
  }
  if (stat(path.c_str(), &file) == 0) {
    if (S_ISDIR(file.st_mode)) return failure(error, path, "it is a folder");
    if (!S_ISREG(file.st_mode)) return open_direct(path, file, output, error);
    if (is_standard_output(file)) return open_direct(path, file, output, error);
    char target[PATH_MAX];
    if (!realpath(path.c_str(), target)) return failure(error, path, std::strerror(errno));
    output.device = file.st_dev;
    output.inode = file.st_ino;
    if (!open_temporary(target, output, error)) return false;
    // The new file takes the place of the old one with its permissions.
    fchmod(fileno(output.file), file.st_mode & 07777);
    return true;
  }
  if (errno != ENOENT) return failure(error, path, std::strerror(errno));
  if (path.back() == '/') return failure(error, path, "it names a folder, and there is none");
  std::string target, cause;
  if (!follow_to_new_name(path, target, cause)) return failure(error, path, cause);
  return open_temporary(target, output, error);
}

bool output_reads_as(const OutputFile& output, const std::string& path) {
  // What the path would be as an output, found as open_output finds it.
  OutputFile input;
  struct stat file {};
  const bool found = path == "-" ? fstat(STDIN_FILENO, &file) == 0 : stat(path.c_str(), &file) == 0;
  if (found) {
    // A device or a FIFO read is not written over.
    if (!S_ISREG(file.st_mode)) return false;
    input.device = file.st_dev;
    input.inode = file.st_ino;
  } else {
    std::string target, cause;
    struct stat folder {};
    if (errno != ENOENT || !follow_to_new_name(path, target, cause) ||
        stat(folder_of(target).c_str(), &folder) != 0)
      return false;
    input.device = folder.st_dev;
    input.inode = folder.st_ino;
    input.new_name = name_of(target);
  }
  return same_output(output, input);
}

bool finish_output(OutputFile& output, std::string& error) {
  if (!output.file) return true;
  errno = 0;
  // A file that takes another's place is on the disk before it does, or a
  // power cut could leave an empty file where the old one was.
  const bool flushed = std::fflush(output.file) == 0 && !std::ferror(output.file) &&
                       (output.temporary.empty() || fsync(fileno(output.file)) == 0);
  const int cause = errno;
  const bool closed = std::fclose(output.file) == 0;
  output.file = nullptr;
  if (flushed && closed) return true;
  return failure(error, output.path, cause != 0 ? std::strerror(cause) : std::strerror(errno));
}

bool commit_output(OutputFile& output, std::string& error) {
  if (!finish_output(output, error)) {
    discard_output(output);
    return false;
  }
  if (output.temporary.empty()) return true;
  const bool renamed =
      renameat(output.folder, output.temporary.c_str(), output.folder, output.name.c_str()) == 0;
  const int cause = errno;
  if (!renamed) unlinkat(output.folder, output.temporary.c_str(), 0);
  if (renamed) sync_folder(output.folder);
  release_slot(output.folder, output.temporary);
  output.temporary.clear();
  close(output.folder);
  output.folder = -1;
  if (!renamed)
    return failure(error, output.path,
                   std::string("cannot put it in place: ") + std::strerror(cause));
  return true;
}

void remove_temporary_names(std::thread::id opened_on) {
  for (Temporary& temporary : temporaries) {
    if (temporary.state == InUse && temporary.opened_on == opened_on)
      unlinkat(temporary.folder, temporary.name, 0);
  }
}

void discard_output(OutputFile& output) {
  if (output.file) std::fclose(output.file);
  output.file = nullptr;
  if (!output.temporary.empty()) {
    unlinkat(output.folder, output.temporary.c_str(), 0);
    release_slot(output.folder, output.temporary);
    output.temporary.clear();
  }
  if (output.folder >= 0) close(output.folder);
  output.folder = -1;
}

// The handler installed with the first temporary removes them and raises
// the signal again, with its default action.
void break_off() { std::raise(SIGINT); }
