/*
 * Loads a scripted game from REPLAY.JOB and tests a frame count against its limit. The header is
 * checked before any key is read, so key_count cannot run past the keys array.
 */
#include "platform/hosts/dos/replay/replay_job.h"

#include <cstring>

#include "platform/hosts/dos/runtime/dos_services.h"

namespace {

// A short read and the -1 of a failed one both differ from size, so either gives false.
bool read_exactly(int handle, void* data, std::uint32_t size) {
  return dos_read(handle, data, size) == static_cast<int>(size);
}

}  // namespace

bool load_replay_job(ReplayJob& job) {
  const int handle = dos_open_file(ReplayJobFile);
  if (handle < 0) return false;
  bool ok = read_exactly(handle, &job.header, sizeof job.header) &&
            std::memcmp(job.header.magic, ReplayJobMagic, sizeof job.header.magic) == 0 &&
            job.header.key_count <= MaxReplayKeys;
  for (std::uint32_t i = 0; ok && i < job.header.key_count; ++i) {
    ReplayJobKey key;
    ok = read_exactly(handle, &key, sizeof key);
    job.keys[i] = {key.frame, static_cast<std::uint8_t>(key.code)};
  }
  dos_close_file(handle);
  // A failed load leaves the keyboard with no keys, even when some were read.
  job.keyboard = {job.keys, ok ? job.header.key_count : 0};
  return ok;
}

bool reached_frame_limit(const ReplayJob& job, std::uint64_t frames) {
  // The high half is widened before the shift: high 1 and low 5 give 4294967301.
  const std::uint64_t limit =
      static_cast<std::uint64_t>(job.header.frame_limit_high) << 32 | job.header.frame_limit_low;
  return job.header.has_frame_limit && frames >= limit;
}
