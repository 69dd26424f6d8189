/*
 * Encodes screens as a lossless animated WebP with libwebp. start_webp creates the encoder,
 * add_webp_frame adds one screen a call, and finish_webp writes the assembled file and releases
 * the encoder whether or not that worked. recording.frames is the clock: times are worked out from
 * it, so each added frame stands for one retrace.
 */
#include "platform/recording/webp_recording.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/vga/retrace_schedule.h"
#include "platform/recording/picture.h"

namespace {

// Rounded from the start of the recording each time, so rounding errors do not add up over a long
// one.
int milliseconds_at(std::int64_t retrace) {
  return static_cast<int>(std::llround(static_cast<double>(retrace) * RetracePeriodNs / 1e6));
}

}  // namespace

bool start_webp(WebpRecording& recording, int scale, std::string& error) {
  WebPAnimEncoderOptions options;
  if (!WebPAnimEncoderOptionsInit(&options)) {
    error = "libwebp is not the version this was built with";
    return false;
  }
  options.anim_params.loop_count = 0;  // for ever
  recording.scale = scale;
  recording.encoder = WebPAnimEncoderNew(ScreenWidth * scale, ScreenHeight * scale, &options);
  if (!recording.encoder) error = "libwebp could not start an animation";
  return recording.encoder != nullptr;
}

bool add_webp_frame(WebpRecording& recording, const Screen& screen, const Dac& dac, std::string& error) {
  const Picture picture = present_picture(screen, dac, recording.scale, false);
  WebPConfig config;
  WebPPicture frame;
  if (!WebPConfigInit(&config) || !WebPPictureInit(&frame)) {
    error = "libwebp is not the version this was built with";
    return false;
  }
  config.lossless = 1;
  config.method = 0;  // the fastest; lossless either way
  // In lossless mode this sets the effort spent on compression, not a loss of detail.
  config.quality = 25;
  // Must be set before WebPPictureAlloc, which then allocates the argb buffer filled below.
  frame.use_argb = 1;
  frame.width = picture.width;
  frame.height = picture.height;
  bool ok = WebPPictureAlloc(&frame) != 0;
  for (int y = 0; ok && y < picture.height; ++y) {
    const std::uint32_t* row = picture.argb.data() + static_cast<std::size_t>(y) * picture.width;
    // Copied row by row because argb_stride may be larger than the width.
    std::copy(row, row + picture.width, frame.argb + static_cast<std::ptrdiff_t>(y) * frame.argb_stride);
  }
  ok = ok && WebPAnimEncoderAdd(recording.encoder, &frame, milliseconds_at(recording.frames), &config);
  WebPPictureFree(&frame);
  if (!ok) {
    error = std::string("libwebp could not add a frame: ") + WebPAnimEncoderGetError(recording.encoder);
    return false;
  }
  ++recording.frames;
  return true;
}

bool finish_webp(WebpRecording& recording, std::FILE* file, std::string& error) {
  WebPData data;
  WebPDataInit(&data);
  // The null frame ends the animation, and its time gives the last frame its duration: after
  // frames at retraces 0, 1 and 2 it carries the time of retrace 3.
  bool ok = WebPAnimEncoderAdd(recording.encoder, nullptr, milliseconds_at(recording.frames), nullptr) &&
            WebPAnimEncoderAssemble(recording.encoder, &data);
  if (!ok) error = std::string("libwebp could not finish: ") + WebPAnimEncoderGetError(recording.encoder);
  if (ok && std::fwrite(data.bytes, 1, data.size, file) != data.size) {
    error = std::strerror(errno);
    ok = false;
  }
  WebPDataClear(&data);
  abandon_webp(recording);
  return ok;
}

// Clearing the pointer makes a second call, or one after finish_webp, do nothing.
void abandon_webp(WebpRecording& recording) {
  if (recording.encoder) WebPAnimEncoderDelete(recording.encoder);
  recording.encoder = nullptr;
}
