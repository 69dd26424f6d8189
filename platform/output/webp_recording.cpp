#include "platform/output/webp_recording.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/output/picture.h"
#include "platform/output/quoted_name.h"
#include "platform/output/scratch_file.h"
#include "platform/pc/retrace_schedule.h"

namespace {

// Five seconds of the game: a segment's encoded frames are all the memory
// the recording holds.
constexpr std::int64_t SegmentFrames = 350;

// A WebP file is a RIFF: "RIFF", the size of what follows, "WEBP", then
// chunks of a four-letter name, a size and the payload padded to even.
constexpr std::size_t RiffHeaderSize = 12;
constexpr std::size_t ChunkHeaderSize = 8;
// The VP8X chunk comes first; its payload starts with the feature flags.
constexpr std::size_t FeaturesOffset = RiffHeaderSize + ChunkHeaderSize;

std::uint32_t little_endian(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void put_little_endian(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

int milliseconds_at(std::int64_t retrace) {
  return static_cast<int>(std::llround(static_cast<double>(retrace) * RetracePeriodNs / 1e6));
}

// A write that failed: where the WebP waits for a pipe, the folder it waits
// in is the cause.
std::string write_failure(const WebpRecording& recording) {
  const std::string cause = std::strerror(errno);
  if (!recording.direct) return cause;
  return "its temporary file in " + quoted_name(recording.temporary_folder) + " failed (" + cause +
         ")";
}

bool open_segment(WebpRecording& recording, std::string& error) {
  WebPAnimEncoderOptions options;
  if (!WebPAnimEncoderOptionsInit(&options)) {
    error = "libwebp is not the version this was built with";
    return false;
  }
  options.anim_params.loop_count = 0;  // for ever
  recording.encoder =
      WebPAnimEncoderNew(ScreenWidth * recording.scale, ScreenHeight * recording.scale, &options);
  recording.segment_start = recording.frames;
  if (!recording.encoder) error = "libwebp could not start an animation";
  return recording.encoder != nullptr;
}

bool write(WebpRecording& recording, const std::uint8_t* bytes, std::size_t size,
           std::string& error) {
  if (recording.written + size > std::numeric_limits<std::uint32_t>::max()) {
    error = "the WebP would pass the 4 GiB a RIFF file can hold";
    return false;
  }
  if (std::fwrite(bytes, 1, size, recording.file) != size) {
    error = write_failure(recording);
    return false;
  }
  recording.written += size;
  return true;
}

// The segment as libwebp assembles it: a whole animation. The first one goes
// to the file whole; of the others only the frames, which follow the frames
// before them as they would have in one animation: each segment starts on a
// key frame that covers the picture, and every frame of the game is opaque.
bool write_segment(WebpRecording& recording, const WebPData& segment, std::string& error) {
  WebPMux* mux = WebPMuxCreate(&segment, 0);
  std::uint32_t features = 0;
  const bool understood = mux && WebPMuxGetFeatures(mux, &features) == WEBP_MUX_OK;
  WebPMuxDelete(mux);
  if (!understood || segment.size < FeaturesOffset) {
    error = "libwebp assembled an animation it cannot read back";
    return false;
  }
  recording.features |= features;
  if (recording.written == 0) return write(recording, segment.bytes, segment.size, error);
  std::size_t at = RiffHeaderSize;
  while (at + ChunkHeaderSize <= segment.size) {
    const std::size_t payload = little_endian(segment.bytes + at + 4);
    const std::size_t chunk = ChunkHeaderSize + payload + (payload & 1);
    if (chunk > segment.size - at) break;
    if (std::memcmp(segment.bytes + at, "ANMF", 4) == 0 &&
        !write(recording, segment.bytes + at, chunk, error)) {
      return false;
    }
    at += chunk;
  }
  return true;
}

// Ends the open segment at the retrace after its last frame and writes it.
bool close_segment(WebpRecording& recording, std::string& error) {
  WebPData segment;
  WebPDataInit(&segment);
  const int end = milliseconds_at(recording.frames) - milliseconds_at(recording.segment_start);
  bool ok = WebPAnimEncoderAdd(recording.encoder, nullptr, end, nullptr) &&
            WebPAnimEncoderAssemble(recording.encoder, &segment);
  if (!ok)
    error = std::string("libwebp could not finish: ") + WebPAnimEncoderGetError(recording.encoder);
  ok = ok && write_segment(recording, segment, error);
  WebPDataClear(&segment);
  WebPAnimEncoderDelete(recording.encoder);
  recording.encoder = nullptr;
  return ok;
}

// The first segment's header, told the whole file's size and every feature
// any segment's frames use.
bool complete_header(WebpRecording& recording, std::string& error) {
  std::uint8_t size[4];
  put_little_endian(size, static_cast<std::uint32_t>(recording.written - ChunkHeaderSize));
  const auto features = static_cast<std::uint8_t>(recording.features);
  const off_t start = recording.start;
  const bool ok =
      fseeko(recording.file, start + 4, SEEK_SET) == 0 &&
      std::fwrite(size, 1, 4, recording.file) == 4 &&
      fseeko(recording.file, start + off_t{FeaturesOffset}, SEEK_SET) == 0 &&
      std::fwrite(&features, 1, 1, recording.file) == 1 &&
      fseeko(recording.file, start + static_cast<off_t>(recording.written), SEEK_SET) == 0;
  if (!ok) error = write_failure(recording);
  return ok;
}

// A file that cannot be rewound gets the whole animation at the end, from
// the unnamed temporary file it was written to.
bool copy_to_direct_output(WebpRecording& recording, std::string& error) {
  std::rewind(recording.file);
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, recording.file)) > 0) {
    if (std::fwrite(buffer, 1, got, recording.direct) != got) {
      error = std::strerror(errno);
      return false;
    }
  }
  if (std::ferror(recording.file)) error = write_failure(recording);
  return !std::ferror(recording.file);
}

}  // namespace

bool start_webp(WebpRecording& recording, std::FILE* file, int scale, std::string& error) {
  recording = WebpRecording{};
  recording.file = file;
  recording.scale = scale;
  // The header is completed where the file stood when the animation began
  // (standard output may hold text before it); a file opened to append
  // would take the header's bytes at its end, and is treated as a pipe.
  const bool appends = writes_append(file);
  recording.start = appends ? -1 : ftello(file);
  if (recording.start < 0) {
    recording.start = 0;
    recording.temporary_folder = scratch_folder();
    recording.file = unnamed_scratch_file(recording.temporary_folder);
    if (!recording.file) {
      error = "no temporary file for the WebP in " + quoted_name(recording.temporary_folder) +
              " (" + std::strerror(errno) + ")";
      return false;
    }
    recording.direct = file;
  }
  return open_segment(recording, error);
}

bool add_webp_frame(WebpRecording& recording, const Screen& screen, const Dac& dac,
                    std::string& error) {
  if (recording.frames - recording.segment_start == SegmentFrames &&
      !(close_segment(recording, error) && open_segment(recording, error))) {
    return false;
  }
  const Picture picture = picture_of_screen(screen, dac, recording.scale, false);
  WebPConfig config;
  WebPPicture frame;
  if (!WebPConfigInit(&config) || !WebPPictureInit(&frame)) {
    error = "libwebp is not the version this was built with";
    return false;
  }
  config.lossless = 1;
  config.method = 0;  // the fastest; lossless either way
  config.quality = 25;
  frame.use_argb = 1;
  frame.width = picture.width;
  frame.height = picture.height;
  bool ok = WebPPictureAlloc(&frame) != 0;
  for (int y = 0; ok && y < picture.height; ++y) {
    const std::uint32_t* row = picture.argb.data() + static_cast<std::size_t>(y) * picture.width;
    std::copy(row, row + picture.width,
              frame.argb + static_cast<std::ptrdiff_t>(y) * frame.argb_stride);
  }
  const int timestamp =
      milliseconds_at(recording.frames) - milliseconds_at(recording.segment_start);
  ok = ok && WebPAnimEncoderAdd(recording.encoder, &frame, timestamp, &config);
  WebPPictureFree(&frame);
  if (!ok) {
    error =
        std::string("libwebp could not add a frame: ") + WebPAnimEncoderGetError(recording.encoder);
    return false;
  }
  ++recording.frames;
  return true;
}

bool finish_webp(WebpRecording& recording, std::string& error) {
  const bool ok = close_segment(recording, error) && complete_header(recording, error) &&
                  (!recording.direct || copy_to_direct_output(recording, error));
  abandon_webp(recording);
  return ok;
}

void abandon_webp(WebpRecording& recording) {
  if (recording.encoder) WebPAnimEncoderDelete(recording.encoder);
  recording.encoder = nullptr;
  if (recording.direct) std::fclose(recording.file);
  recording.file = recording.direct;
  recording.direct = nullptr;
}
