// The browser's frame callback as the VGA's retrace clock. The browser calls
// the page once a refresh of its own display, from 10 to 240 times a second;
// each call plays the frames whose retrace has come since, so that the game
// keeps the VGA's 70.086 frames a second on any display, and the page draws
// the picture of the last of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/pc/retrace_schedule.h"

struct FramePacing {
  std::int64_t due_ns;       // the retrace the game waits for: its next frame starts then
  std::int64_t callback_ns;  // when the latest callback came
  std::int64_t refresh_ns;   // how far apart the last two callbacks that were no stall came
};

// The display's refresh, as the callbacks show it, is taken to be at least a
// retrace period and at most 100 ms (10 Hz, the slowest display on which the
// game keeps its speed: a browser saving power may call back 15 or 12 times
// a second): callbacks further apart are a stall of the page (a long task, a
// hidden tab), not a refresh.
inline constexpr std::int64_t ShortestRefreshNs = RetracePeriodNsTimes1007 / 1007;
inline constexpr std::int64_t LongestRefreshNs = 100'000'000;

// The game whose mode was set at mode_ns: its first frame is due at once.
// Until two callbacks have come, the refresh is taken to be the longest, as
// if callbacks had come that far apart before.
inline FramePacing start_frame_pacing(std::int64_t mode_ns) {
  return {mode_ns, mode_ns - LongestRefreshNs, LongestRefreshNs};
}

// The game held while the page was hidden, back at now_ns: the retraces are
// counted from now, as from a mode switch, and its next frame is due at the
// first of them, as at the game's start; none of those it was away for is
// made up. Returns that retrace.
inline std::int64_t resume_frame_pacing(FramePacing& pacing, RetraceSchedule& schedule,
                                        std::int64_t now_ns) {
  schedule = start_retrace_schedule(now_ns);
  const std::int64_t retrace = next_retrace(schedule, now_ns);
  pacing = start_frame_pacing(retrace);
  return retrace;
}

// A callback at now_ns: plays each frame whose retrace has come, in order.
// play(start_ns) plays one frame, its work starting at start_ns on the game's
// clock, and returns the retrace its wait was for, or nothing once the game
// has ended. A frame whose retrace came within the display's last refresh
// starts at its retrace, as on the VGA. One whose retrace is older waited
// while the page could not run: it starts late, a refresh before now, and
// its wait skips the retraces that went by meanwhile, as the VGA's are
// skipped while the game is busy; none is made up. Returns false once the
// game has ended.
template <typename PlayFrame>
bool play_due_frames(FramePacing& pacing, std::int64_t now_ns, PlayFrame play) {
  const std::int64_t refresh = std::clamp(pacing.refresh_ns, ShortestRefreshNs, LongestRefreshNs);
  // A gap longer than any refresh was a stall: it says nothing of the
  // display, and a stall right after it must not make frames up either.
  if (now_ns - pacing.callback_ns <= LongestRefreshNs)
    pacing.refresh_ns = now_ns - pacing.callback_ns;
  pacing.callback_ns = now_ns;
  while (pacing.due_ns <= now_ns) {
    const std::optional<std::int64_t> retrace = play(std::max(pacing.due_ns, now_ns - refresh));
    if (!retrace) return false;
    pacing.due_ns = *retrace;
  }
  return true;
}

// Whether the picture of the retrace at retrace_ns is the one the callback
// under way leaves on the display: no frame of this callback follows it.
inline bool shown_at_callback(const FramePacing& pacing, std::int64_t retrace_ns) {
  return retrace_ns > pacing.callback_ns;
}
