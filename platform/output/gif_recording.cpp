/*
 * Encodes screens as a looping GIF through giflib, whose bytes reach the FILE by a write callback.
 * start_gif writes the header and the loop block, add_gif_frame appends frames, and finish_gif or
 * abandon_gif lets giflib's state go. A start or a frame that fails may leave that state open, so
 * abandon_gif is still due then. The count of kept frames sets the timing, so it has to match the
 * frames written.
 */
#include "platform/output/gif_recording.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/pc/dac_colours.h"
#include "platform/pc/retrace_schedule.h"

namespace {

// Why the last write failed: giflib does not keep errno as it was.
thread_local int write_cause = 0;

// No file once the recording is abandoned: giflib still writes its trailer
// as it lets go, and the file may be closed by then.
int write_to_file(GifFileType* gif, const GifByteType* data, int size) {
  auto* file = static_cast<std::FILE*>(gif->UserData);
  if (!file) return 0;
  const std::size_t wanted = static_cast<std::size_t>(size);
  const std::size_t written = std::fwrite(data, 1, wanted, file);
  if (written != wanted) write_cause = errno;
  return static_cast<int>(written);
}

// giflib's word, with the system's reason when a write failed.
bool failed(int code, std::string& error, const char* what) {
  error = std::string("giflib could not ") + what + ": " + GifErrorString(code);
  if (write_cause != 0) error += std::string(" (") + std::strerror(write_cause) + ")";
  // Cleared once reported, or a later failure on this thread would carry this one's reason.
  write_cause = 0;
  return false;
}

std::int64_t centiseconds_at(std::int64_t retrace) {
  return std::llround(static_cast<double>(retrace) * RetracePeriodNs / 1e7);
}

}  // namespace

int gif_delay(std::int64_t kept, int every) {
  return static_cast<int>(centiseconds_at((kept + 1) * every) - centiseconds_at(kept * every));
}

bool start_gif(GifRecording& recording, std::FILE* file, int scale, int every, std::string& error,
               bool aspect) {
  int status = 0;
  recording.gif = EGifOpen(file, write_to_file, &status);
  if (!recording.gif) return failed(status, error, "start");
  recording.scale = scale;
  recording.height = (aspect ? 240 : ScreenHeight) * scale;
  recording.every = every;
  recording.row.resize(static_cast<std::size_t>(ScreenWidth) * scale);
  // Selects GIF89a, which the extension blocks need; it must precede the screen descriptor, as
  // that call writes the version into the file.
  EGifSetGifVersion(recording.gif, true);
  if (EGifPutScreenDesc(recording.gif, ScreenWidth * scale, recording.height, 8, 0, nullptr) ==
      GIF_ERROR) {
    return failed(recording.gif->Error, error, "write the header");
  }
  // Loop for ever, as browsers expect of an animation.
  static const GifByteType Netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType Loop[] = {1, 0, 0};
  if (EGifPutExtensionLeader(recording.gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(recording.gif, sizeof Netscape, Netscape) == GIF_ERROR ||
      EGifPutExtensionBlock(recording.gif, sizeof Loop, Loop) == GIF_ERROR ||
      EGifPutExtensionTrailer(recording.gif) == GIF_ERROR) {
    return failed(recording.gif->Error, error, "write the loop");
  }
  return true;
}

bool add_gif_frame(GifRecording& recording, std::int64_t shown, const Screen& screen,
                   const Dac& dac, std::string& error) {
  // A skipped frame counts as success. The delays take kept frame k as shown at retrace k * every,
  // so the caller must not leave out a multiple of every.
  if (shown % recording.every != 0) return true;
  GifColorType colours[256];
  for (int i = 0; i < 256; ++i) {
    colours[i] = {expand_dac_value(dac[i][0]), expand_dac_value(dac[i][1]),
                  expand_dac_value(dac[i][2])};
  }
  ColorMapObject* map = GifMakeMapObject(256, colours);
  GraphicsControlBlock control{};
  // The frame stays on view until the next, of the same size, covers it.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = gif_delay(recording.kept, recording.every);
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  const int scale = recording.scale;
  bool ok = EGifPutExtension(recording.gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                             extension) != GIF_ERROR &&
            EGifPutImageDesc(recording.gif, 0, 0, ScreenWidth * scale, recording.height, false,
                             map) != GIF_ERROR;
  // Sampling at the row's middle spreads the repeats evenly: with 240 rows for 200, rows 0 to 5
  // take VGA rows 0, 1, 2, 2, 3 and 4. The first failed line ends the loop.
  for (int y = 0; ok && y < recording.height; ++y) {
    // The VGA row under the middle of this one.
    const int row = (2 * y + 1) * ScreenHeight / (2 * recording.height);
    const std::uint8_t* pixels = screen.pixels + row * ScreenWidth;
    for (int x = 0; x < ScreenWidth * scale; ++x) recording.row[x] = pixels[x / scale];
    ok = EGifPutLine(recording.gif, recording.row.data(), ScreenWidth * scale) != GIF_ERROR;
  }
  // giflib keeps its own copy of the table, so this one is freed whether or not the frame was
  // written.
  GifFreeMapObject(map);
  if (!ok) return failed(recording.gif->Error, error, "write a frame");
  ++recording.kept;
  return true;
}

bool finish_gif(GifRecording& recording, std::string& error) {
  int status = 0;
  const bool ok = EGifCloseFile(recording.gif, &status) != GIF_ERROR;
  // Cleared on failure too, so that a later abandon_gif finds nothing to close.
  recording.gif = nullptr;
  return ok || failed(status, error, "finish");
}

void abandon_gif(GifRecording& recording) {
  int status = 0;
  // Must come before the close, which would otherwise send the trailer to the FILE.
  if (recording.gif) recording.gif->UserData = nullptr;
  if (recording.gif) EGifCloseFile(recording.gif, &status);
  recording.gif = nullptr;
}
