#include "platform/hosts/desktop/captures/captures.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/hosts/desktop/captures/capture_files.h"
#include "platform/monitor/picture_scaler.h"
#include "platform/output/gif_recording.h"
#include "platform/output/output_file.h"
#include "platform/output/png_file.h"
#include "platform/output/quoted_name.h"

// The VGA as it stood at a retrace, and how the window showed it.
struct VgaPicture {
  VgaState vga;
  PictureLayout shown;
};

struct GifInProgress {
  OutputFile file;
  GifRecording recording;
  // Set on the pictures' thread, read by the window's title.
  std::atomic<bool> failed = false;
  // A recording whose writing was given up unfinished leaves nothing behind.
  ~GifInProgress() {
    abandon_gif(recording);
    discard_output(file);
  }
};

namespace {

// The same recording as the replay tool's --gif --aspect: 320 x 240, the
// window's 4:3, every 2nd frame.
constexpr int GifScale = 1;
constexpr int GifEvery = 2;
constexpr bool GifAspect = true;
// What a screenshot is when the window shows no picture (minimised).
constexpr int UnshownWidth = 960, UnshownHeight = 720;
// The pictures that may wait to be written: 2 s of recording, 4.6 MB. A
// folder slower than that to catch up loses pictures, not the game's time.
constexpr int MostPicturesWaiting = 70;
// At the end: a moment before saying that the writing goes on, and the most
// it may go on for.
constexpr auto QuietEnd = std::chrono::milliseconds(250);
constexpr auto LongestEnd = std::chrono::seconds(5);

void say(const std::string& message) { std::fprintf(stderr, "plasmaworm: %s\n", message.c_str()); }

std::shared_ptr<const VgaPicture> copy_picture(const Monitor& monitor) {
  const PictureLayout& layout = monitor.window.layout;
  const Rect& shown = layout.picture;
  const bool on_screen = monitor.window.width > 0 && shown.w > 0 && shown.h > 0;
  const PictureLayout unshown =
      monitor.window.scaling == PictureScaling::Integer
          ? layout_picture(UnshownWidth, UnshownHeight, PictureScaling::Integer)
          : PictureLayout{{}, {0, 0, UnshownWidth, UnshownHeight}};
  return std::make_shared<const VgaPicture>(VgaPicture{monitor.vga, on_screen ? layout : unshown});
}

// From the pictures' thread: the screenshot at path is saved.
void note_saved(SavedNotice& notice, const std::string& path) {
  const std::lock_guard hold(notice.lock);
  notice.name = std::filesystem::path(path).filename().string();
}

void save_screenshot(const Picture& picture, const std::string& folder, SavedNotice& saved) {
  std::string error;
  const std::string path = new_capture_path(folder, "png", error);
  OutputFile file;
  if (path.empty() || !open_output(path, file, error)) {
    say("cannot save the screenshot: " + error);
  } else if (!write_png(file.file, picture, error)) {
    discard_output(file);
    say("cannot save the screenshot: " + error);
  } else if (!commit_output(file, error)) {
    say("cannot save the screenshot: " + error);
  } else {
    say("screenshot saved to " + escaped_bytes(path));
    note_saved(saved, path);
  }
}

// The picture through the same scaler the window draws it with, at its size.
void write_screenshot(const VgaPicture& shot, const std::string& folder, SavedNotice& saved) {
  PictureScaler scaler;
  size_picture_scaler(scaler, shot.shown);
  scale_picture_rows(scaler, shot.vga);
  const int width = shot.shown.picture.w, height = shot.shown.picture.h;
  Picture picture{width, height,
                  std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y)
    write_picture_row(scaler, y, picture.argb.data() + static_cast<std::size_t>(y) * width);
  save_screenshot(picture, folder, saved);
}

// A recording that cannot go on: the GIF let go of before the file it writes.
void give_up_recording(GifInProgress& gif, const std::string& why) {
  gif.failed = true;
  abandon_gif(gif.recording);
  discard_output(gif.file);
  say(why);
}

void start_recording(Captures& captures, const DesktopSettings& settings) {
  auto gif = std::make_shared<GifInProgress>();
  captures.gif = gif;
  captures.retrace = -1;
  hand_over(captures.work, [gif, folder = capture_folder(settings)] {
    std::string error;
    const std::string path = new_capture_path(folder, "gif", error);
    if (path.empty() || !open_output(path, gif->file, error) ||
        !start_gif(gif->recording, gif->file.file, GifScale, GifEvery, error, GifAspect)) {
      give_up_recording(*gif, "cannot record: " + error);
      return;
    }
    say("recording to " + escaped_bytes(path));
  });
}

void stop_recording(Captures& captures) {
  // The only piece after the last frame, always taken.
  hand_over(captures.work, [gif = captures.gif] {
    if (gif->failed) return;
    std::string error;
    if (!finish_gif(gif->recording, error)) {
      discard_output(gif->file);
      say("the recording failed: " + error);
    } else if (!commit_output(gif->file, error)) {
      say("the recording failed: " + error);
    } else {
      say("recording saved to " + escaped_bytes(gif->file.path) + " (" +
          std::to_string(gif->recording.kept) + " frames)");
    }
  });
  captures.gif.reset();
  captures.shown.reset();
}

// The retraces since the last one each showed a picture: the one before,
// until this retrace shows the new one. The recording keeps every 2nd.
void record_retrace(Captures& captures, const Monitor& monitor) {
  const std::int64_t passed = monitor.schedule.passed;
  // A schedule started anew (after a pause) counts from 1 again.
  const std::int64_t step = captures.retrace < 0 || passed <= captures.schedule_passed
                                ? 1
                                : passed - captures.schedule_passed;
  captures.schedule_passed = passed;
  auto now = copy_picture(monitor);
  for (std::int64_t i = 1; i <= step; ++i) {
    const std::int64_t retrace = captures.retrace + i;
    if (retrace % GifEvery != 0) continue;
    const std::shared_ptr<const VgaPicture> picture =
        i == step || !captures.shown ? now : captures.shown;
    const bool taken = hand_over_picture(
        captures.work, MostPicturesWaiting, [gif = captures.gif, picture, retrace] {
          std::string error;
          if (gif->failed ||
              add_gif_frame(gif->recording, retrace, picture->vga.screen, picture->vga.dac, error))
            return;
          give_up_recording(*gif, "the recording failed: " + error);
        });
    if (!taken) {
      say("the recording stops: its folder takes the pictures slower than the game makes them");
      stop_recording(captures);
      return;
    }
  }
  captures.retrace += step;
  captures.shown = std::move(now);
}

}  // namespace

void ask_for_screenshot(Captures& captures) { captures.screenshot_asked = true; }

std::string take_saved_name(Captures& captures) {
  const std::lock_guard hold(captures.saved->lock);
  return std::exchange(captures.saved->name, {});
}

bool recording_goes_on(const Captures& captures) {
  return captures.gif != nullptr && !captures.gif->failed;
}

void ask_to_toggle_recording(Captures& captures) { captures.recording_toggle_asked = true; }

namespace {

// Hands the pictures' thread a screenshot's writing, or says why not.
template <typename Write>
void hand_over_screenshot(Captures& captures, Write write) {
  if (!hand_over_picture(captures.work, MostPicturesWaiting, std::move(write))) {
    say("busy, not saved: the screenshot would wait behind " +
        std::to_string(pictures_waiting(captures.work)) + " pictures still being written");
  }
}

}  // namespace

void capture_screenshot(Captures& captures, const Monitor& monitor,
                        const DesktopSettings& settings) {
  if (captures.screenshot_asked) {
    hand_over_screenshot(captures,
                         [shot = copy_picture(monitor), folder = capture_folder(settings),
                          saved = captures.saved] { write_screenshot(*shot, folder, *saved); });
  }
  captures.screenshot_asked = false;
}

void capture_card(Captures& captures, const Picture& card, const DesktopSettings& settings) {
  if (captures.screenshot_asked) {
    hand_over_screenshot(captures,
                         [card, folder = capture_folder(settings), saved = captures.saved] {
                           save_screenshot(card, folder, *saved);
                         });
  }
  captures.screenshot_asked = false;
  if (captures.recording_toggle_asked) say("F9 records a game: there is none on the card");
  captures.recording_toggle_asked = false;
}

void capture_retrace(Captures& captures, const Monitor& monitor, const DesktopSettings& settings) {
  capture_screenshot(captures, monitor, settings);
  if (captures.recording_toggle_asked) {
    if (captures.gif)
      stop_recording(captures);
    else
      start_recording(captures, settings);
    captures.recording_toggle_asked = false;
  }
  if (captures.gif) record_retrace(captures, monitor);
}

void stop_captures(Captures& captures) {
  if (captures.gif) stop_recording(captures);
  captures.screenshot_asked = captures.recording_toggle_asked = false;
}

void finish_captures(Captures& captures) {
  stop_captures(captures);
  if (!wait_for_background_work(captures.work, QuietEnd)) {
    const int left = pictures_waiting(captures.work);
    say(left == 0   ? std::string("still writing the recording...")
        : left == 1 ? std::string("still writing 1 picture...")
                    : "still writing " + std::to_string(left) + " pictures...");
  }
  // The pictures' thread, known before it is let go of.
  const std::thread::id writer = captures.work.worker.get_id();
  if (finish_background_work(captures.work, LongestEnd - QuietEnd)) return;
  // The files of the pictures not written are not left half made; the
  // game's own, such as the kept game, are not the pictures' to take.
  remove_temporary_names(writer);
  say("gave up writing the pictures after " + std::to_string(LongestEnd.count()) +
      " s: those not yet written are not saved");
}
