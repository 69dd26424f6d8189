#include "platform/output/gif_recording.h"

#include <cmath>

#include "platform/pc/dac_colours.h"
#include "platform/pc/retrace_schedule.h"

namespace {

int write_to_file(GifFileType* gif, const GifByteType* data, int size) {
  return static_cast<int>(
      std::fwrite(data, 1, static_cast<std::size_t>(size), static_cast<std::FILE*>(gif->UserData)));
}

bool failed(GifFileType* gif, std::string& error, const char* what) {
  error = std::string("giflib could not ") + what + ": " + GifErrorString(gif->Error);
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
  if (!recording.gif) {
    error = std::string("giflib could not start: ") + GifErrorString(status);
    return false;
  }
  recording.scale = scale;
  recording.height = (aspect ? 240 : ScreenHeight) * scale;
  recording.every = every;
  recording.row.resize(static_cast<std::size_t>(ScreenWidth) * scale);
  EGifSetGifVersion(recording.gif, true);
  if (EGifPutScreenDesc(recording.gif, ScreenWidth * scale, recording.height, 8, 0, nullptr) ==
      GIF_ERROR) {
    return failed(recording.gif, error, "write the header");
  }
  // Loop for ever, as browsers expect of an animation.
  static const GifByteType Netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType Loop[] = {1, 0, 0};
  if (EGifPutExtensionLeader(recording.gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(recording.gif, sizeof Netscape, Netscape) == GIF_ERROR ||
      EGifPutExtensionBlock(recording.gif, sizeof Loop, Loop) == GIF_ERROR ||
      EGifPutExtensionTrailer(recording.gif) == GIF_ERROR) {
    return failed(recording.gif, error, "write the loop");
  }
  return true;
}

bool add_gif_frame(GifRecording& recording, std::int64_t shown, const Screen& screen,
                   const Dac& dac, std::string& error) {
  if (shown % recording.every != 0) return true;
  GifColorType colours[256];
  for (int i = 0; i < 256; ++i) {
    colours[i] = {expand_dac_value(dac[i][0]), expand_dac_value(dac[i][1]),
                  expand_dac_value(dac[i][2])};
  }
  ColorMapObject* map = GifMakeMapObject(256, colours);
  GraphicsControlBlock control{};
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
  for (int y = 0; ok && y < recording.height; ++y) {
    // The VGA row under the middle of this one.
    const int row = (2 * y + 1) * ScreenHeight / (2 * recording.height);
    const std::uint8_t* pixels = screen.pixels + row * ScreenWidth;
    for (int x = 0; x < ScreenWidth * scale; ++x) recording.row[x] = pixels[x / scale];
    ok = EGifPutLine(recording.gif, recording.row.data(), ScreenWidth * scale) != GIF_ERROR;
  }
  GifFreeMapObject(map);
  if (!ok) return failed(recording.gif, error, "write a frame");
  ++recording.kept;
  return true;
}

bool finish_gif(GifRecording& recording, std::string& error) {
  int status = 0;
  const bool ok = EGifCloseFile(recording.gif, &status) != GIF_ERROR;
  recording.gif = nullptr;
  if (!ok) error = std::string("giflib could not finish: ") + GifErrorString(status);
  return ok;
}

void abandon_gif(GifRecording& recording) {
  int status = 0;
  if (recording.gif) EGifCloseFile(recording.gif, &status);
  recording.gif = nullptr;
}
