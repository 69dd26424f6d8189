// Output files on Windows, with the contract output_file_posix.cpp keeps on
// Linux: a temporary beside the target, made with CREATE_NEW and flushed to
// the disk, then moved over the target in one step; a device, a pipe and
// standard output written directly; one file under two names recognised by
// its volume's serial and its index; the temporaries taken away when Ctrl+C
// or Ctrl+Break ends the process.
// windows.h before the headers that build on it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <random>

#include "platform/output/break_off.h"
#include "platform/output/handle_stream_windows.h"
#include "platform/output/output_file.h"
#include "platform/output/quoted_name.h"

namespace {

// The temporaries in use, by their whole path, for the console's break to
// remove on its way out. Claimed, filled, and only then marked in use.
enum SlotState { Free, Filling, InUse };
// The state guards the other two fields: path and opened_on are written only while it is Filling,
// so a thread that reads InUse finds both complete. The path is a fixed array of MAX_PATH bytes,
// its terminating null included.
struct Temporary {
  char path[MAX_PATH] = {};
  std::thread::id opened_on;
  std::atomic<int> state{Free};
};
// A slot is held from open_temporary until the output is committed or discarded, so a seventeenth
// temporary open at once is refused with "too many outputs".
constexpr int MaxTemporaries = 16;
Temporary temporaries[MaxTemporaries];

// Runs on a thread of its own as Ctrl+C or Ctrl+Break comes: FALSE hands the
// break on to Windows' own handler, which ends the process with
// STATUS_CONTROL_C_EXIT.
BOOL WINAPI remove_temporaries(DWORD) {
  for (Temporary& temporary : temporaries) {
    // Other threads may be opening outputs meanwhile. A slot still Filling is passed over, as its
    // path may be half written.
    if (temporary.state == InUse) DeleteFileA(temporary.path);
  }
  return FALSE;
}

// SetConsoleCtrlHandler adds the handler again at each call, so the flag keeps it to one however
// many outputs are opened, from whichever threads.
void remove_temporaries_on_breaks() {
  static std::once_flag installed;
  std::call_once(installed, [] { SetConsoleCtrlHandler(remove_temporaries, TRUE); });
}

// Claims a free slot and records the path with the calling thread. Returns null both when the
// slots are all taken and when the path with its null would not fit: 259 characters fit, 260 do
// not.
Temporary* temporary_slot(const std::string& path) {
  if (path.size() >= MAX_PATH) return nullptr;
  for (Temporary& temporary : temporaries) {
    // Set anew for each slot, because a failed exchange overwrites it with the state it found.
    int free = Free;
    if (!temporary.state.compare_exchange_strong(free, Filling)) continue;
    std::memcpy(temporary.path, path.c_str(), path.size() + 1);
    temporary.opened_on = std::this_thread::get_id();
    // Stored last: this is what shows the path and the thread to the break's handler.
    temporary.state = InUse;
    return &temporary;
  }
  return nullptr;
}

void release_slot(const std::string& path) {
  for (Temporary& temporary : temporaries) {
    if (temporary.state == InUse && path == temporary.path) temporary.state = Free;
  }
}

// The system's text ends in a full stop and a line break, which are cut so that it can stand
// inside a longer message. A code without a text gives length 0 and so its number, as "Windows
// error 12345".
std::string system_message(DWORD code) {
  char text[256] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, text, sizeof text, nullptr);
  std::string message(text, length);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.'))
    message.pop_back();
  return message.empty() ? "Windows error " + std::to_string(code) : message;
}

// Returns false whatever it is given, so that a caller can set the message and fail in one
// statement.
bool failure(std::string& error, const std::string& path, const std::string& cause) {
  error = "cannot write " + quoted_name(path) + ": " + cause;
  return false;
}

// A root keeps its separator: "C:\a.png" gives "C:\", since "C:" alone would mean the current
// folder of that drive, and "\a.png" gives "\". Otherwise "out\a.png" gives "out", and a name with
// no separator gives ".".
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return ".";
  return slash == 0 || (slash == 2 && path[1] == ':') ? path.substr(0, slash + 1)
                                                      : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file's identity, as two names of one file share it.
bool identify(HANDLE handle, OutputFile& output) {
  BY_HANDLE_FILE_INFORMATION file;
  if (!GetFileInformationByHandle(handle, &file)) return false;
  output.device = file.dwVolumeSerialNumber;
  // Widened before the shift, which would otherwise push the high half out of 32 bits: high 1 and
  // low 2 give 0x100000002.
  output.inode = static_cast<std::uint64_t>(file.nFileIndexHigh) << 32 | file.nFileIndexLow;
  return true;
}

// What a name leads to now, opened only to be looked at; INVALID_HANDLE_VALUE
// with the system's error when it leads nowhere.
HANDLE look_at(const std::string& path) {
  // Access 0 asks neither to read nor to write, and sharing everything lets the file be open
  // elsewhere. CreateFile opens a folder only with FILE_FLAG_BACKUP_SEMANTICS. The caller closes
  // the handle.
  return CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool is_folder(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION file;
  return GetFileInformationByHandle(handle, &file) &&
         (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// True when the shell has redirected standard output to this same file. Moving a temporary over it
// would leave the redirected handle on the old file, so open_output then writes through standard
// output instead.
bool is_standard_output(const OutputFile& file) {
  OutputFile standard;
  const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
  return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK &&
         identify(handle, standard) && standard.device == file.device &&
         standard.inode == file.inode;
}

bool open_standard_output(OutputFile& output, std::string& error) {
  output.standard_output = true;
  // A duplicate, so that finish_output and discard_output can close output.file and leave stdout
  // itself open.
  const int fd = _dup(_fileno(stdout));
  if (fd < 0) return failure(error, output.path, std::strerror(errno));
  _setmode(fd, _O_BINARY);
  output.file = _fdopen(fd, "wb");
  if (!output.file) {
    _close(fd);
    return failure(error, output.path, std::strerror(errno));
  }
  return true;
}

bool open_direct(const std::string& path, OutputFile& output, std::string& error) {
  // OPEN_EXISTING, as a device or a pipe is already there. No temporary is recorded, so
  // commit_output has nothing to move.
  const HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return failure(error, path, system_message(GetLastError()));
  output.file = stream_of_handle(handle, "wb");
  if (!output.file) return failure(error, path, std::strerror(errno));
  return true;
}

bool open_temporary(const std::string& target, OutputFile& output, std::string& error) {
  const std::string folder = folder_of(target);
  output.name = target;
  remove_temporaries_on_breaks();
  std::random_device random;
  // Only a name already taken leads to another try; any other error ends the loop at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[16];
    std::snprintf(name, sizeof name, ".pw-%08x", static_cast<unsigned>(random()));
    const std::string path =
        folder + (folder.ends_with('\\') || folder.ends_with('/') ? "" : "\\") + name;
    // The slot is taken before the file exists, so that a break just after its creation already
    // finds the name.
    Temporary* slot = temporary_slot(path);
    if (!slot) return failure(error, output.path, "too many outputs");
    // FILE_SHARE_DELETE: a break may take its name away while it is open.
    const HANDLE handle =
        CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      // Read before anything else can replace the system's last error.
      const DWORD cause = GetLastError();
      slot->state = Free;
      if (cause == ERROR_FILE_EXISTS) continue;
      return failure(error, output.path,
                     "its folder " + quoted_name(folder) + " takes no new file (" +
                         system_message(cause) + ")");
    }
    output.temporary = path;
    output.file = stream_of_handle(handle, "wb");
    if (!output.file) {
      // stream_of_handle has closed the handle by now, so only the name and the slot are left to
      // give up.
      DeleteFileA(path.c_str());
      release_slot(path);
      output.temporary.clear();
      return failure(error, output.path, std::strerror(errno));
    }
    return true;
  }
  return failure(error, output.path, "no free temporary name in " + quoted_name(folder));
}

// What a name not taken yet will be: the name in its folder. False when the
// folder is not there.
bool identify_new_name(const std::string& path, OutputFile& output, DWORD& cause) {
  // A file not yet made has no index of its own, so its folder's identity stands in: "a.png" and
  // ".\a.png" both give the current folder and the new name "a.png".
  const HANDLE folder = look_at(folder_of(path));
  if (folder == INVALID_HANDLE_VALUE) {
    cause = GetLastError();
    return false;
  }
  const bool known = is_folder(folder) && identify(folder, output);
  cause = known ? 0 : ERROR_DIRECTORY;
  CloseHandle(folder);
  output.new_name = name_of(path);
  return known;
}

}  // namespace

// Looks at what the name leads to before creating anything. A disk file is replaced through a
// temporary, unless it is standard output's own; what cannot be identified as one is written
// directly; a name not found needs an existing folder. On success the caller ends with
// commit_output or discard_output.
bool open_output(const std::string& path, OutputFile& output, std::string& error) {
  output.path = path;
  if (path.empty()) return failure(error, path, "the name is empty");
  if (path == "-") return open_standard_output(output, error);
  const HANDLE handle = look_at(path);
  if (handle != INVALID_HANDLE_VALUE) {
    const DWORD type = GetFileType(handle);
    const bool folder = is_folder(handle);
    // Fills in the output's device and inode, which is_standard_output and output_reads_as compare
    // later.
    const bool identified = type == FILE_TYPE_DISK && identify(handle, output);
    CloseHandle(handle);
    if (folder) return failure(error, path, "it is a folder");
    if (!identified) return open_direct(path, output, error);
    if (is_standard_output(output)) return open_standard_output(output, error);
    return open_temporary(path, output, error);
  }
  const DWORD missing = GetLastError();
  if (missing != ERROR_FILE_NOT_FOUND && missing != ERROR_PATH_NOT_FOUND)
    return failure(error, path, system_message(missing));
  // Checked here because folder_of("new\") is "new" and name_of gives an empty name, which no file
  // can take.
  if (path.back() == '/' || path.back() == '\\')
    return failure(error, path, "it names a folder, and there is none");
  DWORD cause = 0;
  if (!identify_new_name(path, output, cause))
    return failure(error, path,
                   "no folder " + quoted_name(folder_of(path)) + ": " + system_message(cause));
  return open_temporary(path, output, error);
}

// Tells whether reading path would read what this output writes, "-" meaning standard input. An
// input not there yet is compared by its folder and name.
bool output_reads_as(const OutputFile& output, const std::string& path) {
  OutputFile input;
  if (path == "-") {
    const HANDLE standard = GetStdHandle(STD_INPUT_HANDLE);
    return GetFileType(standard) == FILE_TYPE_DISK && identify(standard, input) &&
           same_output(output, input);
  }
  const HANDLE handle = look_at(path);
  if (handle != INVALID_HANDLE_VALUE) {
    // A device or a pipe read is not written over.
    const bool file =
        GetFileType(handle) == FILE_TYPE_DISK && !is_folder(handle) && identify(handle, input);
    CloseHandle(handle);
    return file && same_output(output, input);
  }
  DWORD cause = 0;
  return identify_new_name(path, input, cause) && same_output(output, input);
}

// Flushes and closes but leaves the temporary under its own name. After a failure discard_output
// is still needed to remove it. With the stream already closed it returns true, so commit_output
// may follow an earlier call.
bool finish_output(OutputFile& output, std::string& error) {
  if (!output.file) return true;
  errno = 0;
  // On the disk before it takes the old file's place.
  bool flushed = std::fflush(output.file) == 0 && !std::ferror(output.file);
  DWORD cause = 0;
  // fflush hands the bytes to Windows, and FlushFileBuffers then forces them to the disk. Direct
  // and standard outputs skip this, as they have no temporary.
  if (flushed && !output.temporary.empty() &&
      !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(output.file))))) {
    flushed = false;
    cause = GetLastError();
  }
  // Kept because fclose may change errno. The system's cause is reported first, then this one,
  // then that of fclose.
  const int c_cause = errno;
  const bool closed = std::fclose(output.file) == 0;
  output.file = nullptr;
  if (flushed && closed) return true;
  return failure(
      error, output.path,
      cause != 0 ? system_message(cause) : std::strerror(c_cause != 0 ? c_cause : errno));
}

bool commit_output(OutputFile& output, std::string& error) {
  if (!finish_output(output, error)) {
    discard_output(output);
    return false;
  }
  if (output.temporary.empty()) return true;
  const bool moved = MoveFileExA(output.temporary.c_str(), output.name.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  // Taken before DeleteFileA can overwrite it.
  const DWORD cause = GetLastError();
  if (!moved) DeleteFileA(output.temporary.c_str());
  // Released only after the move, so that a break before it still removes the temporary.
  release_slot(output.temporary);
  output.temporary.clear();
  if (!moved)
    return failure(error, output.path, "cannot put it in place: " + system_message(cause));
  return true;
}

// Takes away the names one thread opened, even while their streams are open, which
// FILE_SHARE_DELETE allows. The slots stay in use until commit_output or discard_output releases
// them.
void remove_temporary_names(std::thread::id opened_on) {
  for (Temporary& temporary : temporaries) {
    if (temporary.state == InUse && temporary.opened_on == opened_on) DeleteFileA(temporary.path);
  }
}

void discard_output(OutputFile& output) {
  // Closed before the deletion, so that the file goes at once and not when its last handle closes.
  // What fclose returns is ignored, as the contents are being thrown away.
  if (output.file) std::fclose(output.file);
  output.file = nullptr;
  if (!output.temporary.empty()) {
    DeleteFileA(output.temporary.c_str());
    release_slot(output.temporary);
    output.temporary.clear();
  }
}

// Takes ownership of the handle: the descriptor owns it, then the stream, and on failure it is
// closed here, so a caller must not close it again. A plus counts only as the second character:
// "w+b" reads and writes, "wb" only writes.
std::FILE* stream_of_handle(void* handle, const char* mode) {
  const int access = mode[1] == '+' ? _O_RDWR : _O_WRONLY;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), access | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, mode);
  if (!file) _close(fd);
  return file;
}

// Ends the process from within as a console break would: the same removal, whose argument is
// unused, and the same exit status. ExitProcess does not return.
void break_off() {
  remove_temporaries(CTRL_C_EVENT);
  ExitProcess(STATUS_CONTROL_C_EXIT);
}
