// F12 and F9: a screenshot of the picture as the window shows it, and a GIF
// recording of the game at its real speed, as the replay tool records one.
// The game's thread only copies the VGA at a retrace; encoding and writing
// are background work, so that neither ever costs the game a retrace.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/hosts/desktop/captures/background_work.h"
#include "platform/hosts/desktop/program/settings_file.h"
#include "platform/monitor/monitor.h"

struct VgaPicture;
struct GifInProgress;

struct Captures {
  bool screenshot_asked = false;
  bool recording_toggle_asked = false;
  // While recording: the recording on the background thread, the retrace
  // count it is at, and the picture shown at that retrace.
  std::shared_ptr<GifInProgress> gif;
  std::int64_t retrace = 0;
  std::int64_t schedule_passed = 0;
  std::shared_ptr<const VgaPicture> shown;
  BackgroundWork work;
};

// The keys ask; the next retrace does it, with the picture of that retrace.
void ask_for_screenshot(Captures& captures);
void ask_to_toggle_recording(Captures& captures);

// At each retrace, with the picture now shown: a screenshot asked for, the
// recording started, stopped or given this retrace's frame.
void capture_retrace(Captures& captures, const Monitor& monitor, const DesktopSettings& settings);

// At the end of the game: a recording still going is finished, and every
// file is written before this returns.
void finish_captures(Captures& captures);
