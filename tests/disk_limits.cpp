// A slow or small disk under one folder, for the programs the tests run:
// loaded with LD_PRELOAD, it stands between them and their fwrite calls,
// through which every picture and recording is written, on files whose path
// starts with $DISK_FOLDER.
//   DISK_BYTES_PER_SECOND  each fwrite there takes as long as it would on a
//                          disk this fast
//   DISK_ROOM              the disk is full (ENOSPC) once this many bytes
//                          have been written there
//   DISK_LOG               a file that gets a line for each fsync and rename
//                          there, in the order they came
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace {

const char* setting(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] ? value : nullptr;
}

std::string path_of_fd(int fd) {
  char buffer[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = readlink(link.c_str(), buffer, sizeof buffer);
  return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

bool under_folder(const std::string& path) {
  const char* folder = setting("DISK_FOLDER");
  if (!folder) return false;
  const std::size_t length = std::strlen(folder);
  return path.compare(0, length, folder) == 0 && (path.size() == length || path[length] == '/');
}

std::string name_in(int folder, const char* name) {
  return name[0] == '/' ? std::string(name) : path_of_fd(folder) + "/" + name;
}

void log_line(const std::string& line) {
  static std::mutex lock;
  const char* log = setting("DISK_LOG");
  if (!log) return;
  std::lock_guard<std::mutex> held(lock);
  if (std::FILE* file = std::fopen(log, "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

template <typename Function>
Function* next(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

std::atomic<unsigned long long> written{0};

}  // namespace

extern "C" std::size_t fwrite(const void* data, std::size_t size, std::size_t count,
                              std::FILE* file) {
  static auto* real =
      next<std::size_t(const void*, std::size_t, std::size_t, std::FILE*)>("fwrite");
  if (size == 0 || count == 0 || !under_folder(path_of_fd(fileno(file))))
    return real(data, size, count, file);
  const unsigned long long bytes = static_cast<unsigned long long>(size) * count;
  if (const char* rate = setting("DISK_BYTES_PER_SECOND")) {
    std::this_thread::sleep_for(std::chrono::microseconds(bytes * 1000000 / std::atoll(rate)));
  }
  if (const char* room = setting("DISK_ROOM")) {
    const unsigned long long before = written.fetch_add(bytes);
    const unsigned long long limit = std::strtoull(room, nullptr, 10);
    if (before + bytes > limit) {
      const std::size_t fits =
          before >= limit ? 0 : static_cast<std::size_t>(limit - before) / size;
      const std::size_t done = fits > 0 ? real(data, size, fits, file) : 0;
      errno = ENOSPC;
      return done;
    }
  }
  return real(data, size, count, file);
}

extern "C" int fsync(int fd) {
  static auto* real = next<int(int)>("fsync");
  const std::string path = path_of_fd(fd);
  if (under_folder(path)) log_line("fsync " + path);
  return real(fd);
}

extern "C" int renameat(int old_folder, const char* old_name, int new_folder,
                        const char* new_name) {
  static auto* real = next<int(int, const char*, int, const char*)>("renameat");
  const std::string from = name_in(old_folder, old_name), to = name_in(new_folder, new_name);
  if (under_folder(to)) log_line("rename " + from + " " + to);
  return real(old_folder, old_name, new_folder, new_name);
}
