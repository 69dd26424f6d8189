// F12 and F9: a screenshot of the picture as the window shows it, and a GIF
// recording of the game at its real speed in the window's 4:3, as the replay
// tool records one with --aspect. The game's thread only copies the VGA at a
// retrace; encoding and writing are background work, so that neither ever
// costs the game a retrace. When the pictures folder cannot keep up, F12 is
// refused and F9's recording stops, rather than the pictures piling up.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/hosts/desktop/captures/background_work.h"
#include "platform/hosts/desktop/settings/settings_file.h"
#include "platform/monitor/monitor.h"
#include "platform/output/picture.h"

struct VgaPicture;
struct GifInProgress;

// A screenshot saved, told by the pictures' thread to the window's.
struct SavedNotice {
  std::mutex lock;
  std::string name;  // the file just saved, until the window takes it
};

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
  // Each screenshot saved, for the window's title to name.
  std::shared_ptr<SavedNotice> saved = std::make_shared<SavedNotice>();
};

// The keys ask; the next retrace does it, with the picture of that retrace.
void ask_for_screenshot(Captures& captures);
void ask_to_toggle_recording(Captures& captures);

// A screenshot asked for, of the picture now shown: at each retrace, and
// while the game is held.
void capture_screenshot(Captures& captures, const Monitor& monitor,
                        const DesktopSettings& settings);

// On a card, which is no game: a screenshot asked for is of the card's
// picture; a recording asked for is not started, saying so.
void capture_card(Captures& captures, const Picture& card, const DesktopSettings& settings);

// The file name of the screenshot saved since the last call; empty if none.
std::string take_saved_name(Captures& captures);

// Whether F9's recording is on and has not failed on the way.
bool recording_goes_on(const Captures& captures);

// At each retrace, with the picture now shown: a screenshot asked for, the
// recording started, stopped or given this retrace's frame.
void capture_retrace(Captures& captures, const Monitor& monitor, const DesktopSettings& settings);

// At the end of the game, the window still there: a recording still going
// is stopped, and nothing more is taken; nothing waits.
void stop_captures(Captures& captures);

// Once the window is gone: what is still being written is written, saying
// so when that takes a while, for a few seconds at most; what is not written
// by then is given up, saying so, and its files taken away.
void finish_captures(Captures& captures);
