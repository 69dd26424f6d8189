// Pictures and recordings written by plasmaworm-replay, read back with the
// same libraries and held against the Screen and DAC of the same replay.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <webp/demux.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/pc/retrace_schedule.h"
#include "tests/replay_tool.h"
#include "tools/replay/replay.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The window's expansion of a 6-bit DAC value: the top bits repeated below.
int eight_bit(int v) { return v << 2 | v >> 4; }

// White, 63 in each channel, comes out as 255, since 63 << 2 | 63 >> 4 is 252 + 3; 0 stays 0.
Rgb through_dac(const Dac& dac, std::uint8_t index) {
  return {eight_bit(dac[index][0]), eight_bit(dac[index][1]), eight_bit(dac[index][2])};
}

struct Png {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A picture that cannot be read comes back 0 by 0 with no pixels, so a caller has to check the
// size before it calls at().
Png read_png(const std::string& path) {
  Png result;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return result;
  // Set before the buffer is sized: PNG_IMAGE_SIZE counts three bytes a pixel from this format,
  // and libpng converts what the file holds to it. The 0 passed below as the row stride means rows
  // packed without gaps.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return result;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    result.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
  return result;
}

// The same game in-process, with the Screen and DAC of every retrace.
struct Frames {
  // Both vectors grow together, so index n is the same retrace in each.
  std::vector<std::unique_ptr<Screen>> screens;
  std::vector<Dac> dacs;
};

Frames replay_frames(const std::vector<std::string>& words, const std::string& keys,
                     bool autopilot = false, std::optional<std::uint64_t> max_frames = {}) {
  ReplayOptions options;
  std::string error;
  EXPECT_TRUE(parse_key_script(keys, options.keys, error));
  options.words = words;
  options.autopilot = autopilot;
  options.max_frames = max_frames;
  Frames frames;
  // The game goes on changing its Screen and DAC, so each call keeps a copy of both.
  play_replay(options, [&](const Game&) {
    frames.screens.push_back(std::make_unique<Screen>(screen()));
    frames.dacs.push_back(headless_retrace_dac());
  });
  return frames;
}

using Pictures = ReplayTool;

TEST_F(Pictures, PngIsTheScreenThroughTheDacAtTheRetraceAsked) {
  const Frames frames = replay_frames({}, "0:52,30:56");
  // -1 stands for a run without --at.
  for (int at : {-1, 0, 57}) {
    const std::string path = dir_ + "/shot.png";
    std::vector<std::string> args{"--keys", "0:52,30:56", "--png", path};
    if (at >= 0) args.insert(args.end(), {"--at", std::to_string(at)});
    const ProcessResult r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const Png png = read_png(path);
    ASSERT_EQ(png.width, 320);
    ASSERT_EQ(png.height, 200);
    // Without --at, the last frame presented before the loop ended.
    const std::size_t frame = at >= 0 ? static_cast<std::size_t>(at) : frames.screens.size() - 1;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(png.at(x, y),
                  through_dac(frames.dacs[frame], frames.screens[frame]->pixels[y * 320 + x]))
            << "frame " << frame << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(Pictures, ScaleAndAspectShapeThePictureAsTheWindowDoes) {
  const Frames frames = replay_frames({"nomonster"}, "");
  const Screen& last = *frames.screens.back();
  const Dac& dac = frames.dacs.back();
  const ProcessResult scaled = run({"--png", dir_ + "/x3.png", "--scale", "3", "nomonster"});
  ASSERT_EQ(scaled.status, 0) << scaled.err;
  const Png x3 = read_png(dir_ + "/x3.png");
  ASSERT_EQ(x3.width, 960);
  ASSERT_EQ(x3.height, 600);
  // Steps of 7 and 5 share no factor with 3, so all nine places within a 3 by 3 block come up: x =
  // 5 lies in source column 1, y = 7 in source row 2.
  for (int y = 0; y < 600; y += 7) {
    for (int x = 0; x < 960; x += 5)
      ASSERT_EQ(x3.at(x, y), through_dac(dac, last.pixels[y / 3 * 320 + x / 3]));
  }

  const ProcessResult shaped =
      run({"--png", dir_ + "/tube.png", "--scale", "2", "--aspect", "nomonster"});
  ASSERT_EQ(shaped.status, 0) << shaped.err;
  const Png tube = read_png(dir_ + "/tube.png");
  ASSERT_EQ(tube.width, 640);
  ASSERT_EQ(tube.height, 480);
  // 480 rows over 200: each VGA row 2.4 rows high. Rows 0 and 1 lie in VGA
  // row 0 alone; row 2 covers 1/6 of a VGA row of row 0 and 1/4 of row 1
  // (weights in 256ths, so within 2 of the exact mix).
  for (int x = 0; x < 640; x += 3) {
    const Rgb top = through_dac(dac, last.pixels[x / 2]),
              next = through_dac(dac, last.pixels[320 + x / 2]);
    ASSERT_EQ(tube.at(x, 0), top);
    ASSERT_EQ(tube.at(x, 1), top);
    const Rgb mixed = tube.at(x, 2);
    // Row 2 spans 5/12 of a VGA row; 1/6 is two fifths of that and 1/4 three fifths, hence 0.4 and
    // 0.6.
    EXPECT_NEAR(mixed.r, 0.4 * top.r + 0.6 * next.r, 2.0) << x;
    EXPECT_NEAR(mixed.g, 0.4 * top.g + 0.6 * next.g, 2.0) << x;
    EXPECT_NEAR(mixed.b, 0.4 * top.b + 0.6 * next.b, 2.0) << x;
  }
}

TEST_F(Pictures, GifKeepsEveryOtherFrameWithItsOwnColoursAtTheRealSpeed) {
  const Frames frames = replay_frames({}, "0:52");
  const std::string path = dir_ + "/game.gif";
  const ProcessResult r = run({"--keys", "0:52", "--gif", path});
  ASSERT_EQ(r.status, 0) << r.err;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  // The first frame is kept and then every second one, so an odd count rounds up: 101 frames give
  // 51 pictures, and picture k is frame 2k.
  const std::size_t kept = (frames.screens.size() + 1) / 2;
  ASSERT_EQ(static_cast<std::size_t>(gif->ImageCount), kept);
  int total_delay = 0;
  for (int k = 0; k < gif->ImageCount; ++k) {
    const SavedImage& image = gif->SavedImages[k];
    GraphicsControlBlock control;
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, k, &control), GIF_OK);
    // Two retraces last about 2.85 hundredths of a second, which a GIF delay cannot hold, so 2s
    // and 3s have to be mixed. A constant 3 would pass here and fail the total below: 50 pictures
    // would take 150 instead of about 142.7.
    EXPECT_GE(control.DelayTime, 2) << k;
    EXPECT_LE(control.DelayTime, 3) << k;
    total_delay += control.DelayTime;
    const Screen& shown = *frames.screens[2 * k];
    const Dac& dac = frames.dacs[2 * k];
    // Each picture needs a colour table of its own; with one table shared by the whole file this
    // pointer would be null.
    ASSERT_NE(image.ImageDesc.ColorMap, nullptr);
    for (int i = 0; i < 256; ++i) {
      const GifColorType c = image.ImageDesc.ColorMap->Colors[i];
      // The extra parentheses keep the macro from taking the commas inside the braces for its own.
      ASSERT_EQ((Rgb{c.Red, c.Green, c.Blue}), through_dac(dac, static_cast<std::uint8_t>(i)))
          << k << ": " << i;
    }
    // Compares indices, not colours: two entries can hold the same colour, as 127 and 128 do in
    // the base palette, and a mix-up between them would not show in the picture.
    ASSERT_EQ(std::vector<std::uint8_t>(image.RasterBits, image.RasterBits + 64000),
              std::vector<std::uint8_t>(shown.pixels, shown.pixels + 64000))
        << "frame " << k;
  }
  // In hundredths of a second, as long as the game ran at 70.086 frames a second.
  EXPECT_NEAR(total_delay, kept * 2 * 100 / 70.086, 1.0);
  DGifCloseFile(gif, &error);
}

// In the window's 4:3 shape the GIF keeps each frame's own 256 colours: each
// of its rows is the VGA row under that row's middle, 240 rows for 200.
TEST_F(Pictures, GifWithAspectRepeatsRowsToFourThree) {
  const Frames frames = replay_frames({"nomonster"}, "");
  for (int scale : {1, 2}) {
    const std::string path = dir_ + "/tube.gif";
    const ProcessResult r =
        run({"--gif", path, "--aspect", "--scale", std::to_string(scale), "nomonster"});
    ASSERT_EQ(r.status, 0) << r.err;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    const int width = 320 * scale, height = 240 * scale;
    ASSERT_EQ(gif->SWidth, width);
    ASSERT_EQ(gif->SHeight, height);
    ASSERT_EQ(static_cast<std::size_t>(gif->ImageCount), (frames.screens.size() + 1) / 2);
    for (int k = 0; k < gif->ImageCount; k += 7) {
      const SavedImage& image = gif->SavedImages[k];
      ASSERT_EQ(image.ImageDesc.Height, height);
      const Screen& shown = *frames.screens[2 * k];
      for (int y = 0; y < height; ++y) {
        // At scale 1, rows 0 to 5 come from VGA rows 0, 1, 2, 2, 3 and 4: y = 3 has its middle at
        // 3.5 * 200 / 240 = 2.9. One row in six is a repeat. No row is a mix of two, since that
        // would need colours outside the frame's table.
        const int row = static_cast<int>((y + 0.5) * 200 / height);
        for (int x = 0; x < width; x += 3) {
          ASSERT_EQ(image.RasterBits[y * width + x], shown.pixels[row * 320 + x / scale])
              << "scale " << scale << ", frame " << k << " at " << x << "," << y;
        }
      }
    }
    DGifCloseFile(gif, &error);
  }
}

// The short game fits in one of the segments the recording is encoded in;
// the long one runs through several, and must still play as one animation,
// also where it goes down a pipe that cannot be rewound to finish its header.
TEST_F(Pictures, WebpHasEveryFrameOnTheRetraceClock) {
  struct Case {
    bool autopilot;
    // 0 means no limit: it becomes an empty optional for the replay here, and the tool is not
    // given --max-frames.
    std::uint64_t max_frames;
    bool to_pipe;
  };
  for (const Case c : {Case{false, 0, false}, Case{true, 1200, false}, Case{true, 800, true}}) {
    SCOPED_TRACE(c.to_pipe ? "down a pipe" : "to a file");
    const std::optional<std::uint64_t> limit =
        c.max_frames ? std::optional(c.max_frames) : std::nullopt;
    const Frames frames = replay_frames({"nomonster"}, "", c.autopilot, limit);
    const std::string path = dir_ + (c.to_pipe ? "/pipe" : "/game.webp");
    std::string bytes;
    std::thread reader;
    if (c.to_pipe) {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      // The reader starts before the tool does, because opening a pipe for writing waits until the
      // other end is open.
      reader = std::thread([&] { bytes = read_file(path); });
    }
    std::vector<std::string> args{"--webp", path, "nomonster"};
    if (c.autopilot)
      args.insert(args.begin(), {"--autopilot", "--max-frames", std::to_string(c.max_frames)});
    const ProcessResult r = run(args);
    // Joined before the status is asserted: a failed ASSERT returns, and destroying a thread that
    // is still joinable ends the process. The join also makes bytes complete before it is read.
    if (c.to_pipe) reader.join();
    ASSERT_EQ(r.status, 0) << r.err;
    if (!c.to_pipe) bytes = read_file(path);
    // Points into bytes without copying, so bytes has to stay unchanged until the decoder is
    // deleted.
    WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    ASSERT_TRUE(WebPAnimDecoderOptionsInit(&options));
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    ASSERT_NE(decoder, nullptr) << frames.screens.size() << " frames";
    std::size_t count = 0;
    int timestamp = 0;
    std::uint8_t* rgba = nullptr;
    // The bound on count keeps a recording with too many frames from indexing past screens; the
    // two checks after the loop then catch too many and too few.
    while (WebPAnimDecoderHasMoreFrames(decoder) && count < frames.screens.size()) {
      ASSERT_TRUE(WebPAnimDecoderGetNext(decoder, &rgba, &timestamp));
      const Screen& shown = *frames.screens[count];
      // 97 shares no factor with 320, so the samples drift across the columns from row to row. The
      // colours have to match exactly, which a lossy picture would not manage.
      for (int i = 0; i < 64000; i += 97) {
        const Rgb expected = through_dac(frames.dacs[count], shown.pixels[i]);
        ASSERT_EQ((Rgb{rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2]}), expected)
            << "frame " << count << " pixel " << i;
      }
      // Counted first, so the time below is the frame's end: about 14.27 ms rounds to 14, two
      // frames make 29, three 43. Rounding the running total keeps the error within half a
      // millisecond; adding 14 each time would fall some 320 ms short after 1200 frames.
      ++count;
      // Each frame ends at the retrace after it, in whole milliseconds.
      ASSERT_EQ(timestamp, std::llround(static_cast<double>(count) * RetracePeriodNs / 1e6))
          << "frame " << count;
    }
    EXPECT_FALSE(WebPAnimDecoderHasMoreFrames(decoder));
    EXPECT_EQ(count, frames.screens.size());
    WebPAnimDecoderDelete(decoder);
  }
}

TEST_F(Pictures, AFailedRunLeavesTheOldFileAndNoPartOfTheNewOne) {
  const std::string path = dir_ + "/keep.png";
  { std::ofstream(path) << "old"; }
  // The no-key game ends after 100 frames: frame 500 never comes.
  const ProcessResult late = run({"--png", path, "--at", "500"});
  EXPECT_EQ(late.status, 2);
  EXPECT_EQ(late.err.find('\n'), late.err.size() - 1) << late.err;
  EXPECT_EQ(read_file(path), "old");
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find("partial"), std::string::npos) << entry.path();
  }

  // The same path now takes a PNG in place of the text; were the old text still there, read_png
  // would give width 0.
  const ProcessResult good = run({"--png", path});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(read_png(path).width, 320);

  for (const char* option : {"--png", "--gif", "--webp", "--trace"}) {
    const ProcessResult nowhere = run({option, dir_ + "/no/such/folder/file"});
    EXPECT_EQ(nowhere.status, 2) << option;
    // A game that ran would have put its own text on stdout.
    EXPECT_EQ(nowhere.out, "") << option << ": no game is run";
    EXPECT_EQ(nowhere.err.find('\n'), nowhere.err.size() - 1) << nowhere.err;
  }
}

TEST(Autopilot, SurvivesFarLongerThanAStraightRunTypingOnlyDigits) {
  for (bool nomonster : {false, true}) {
    ReplayOptions options;
    options.autopilot = true;
    if (nomonster) options.words = {"nomonster"};
    std::vector<int> keys;
    // Notes the key in force after each iteration. The second run has no callback, so equal
    // summaries also show that watching does not change the game.
    const ReplayResult first =
        play_replay(options, [&](const Game& game) { keys.push_back(game.worm.last_key); });
    const ReplayResult again = play_replay(options);
    ASSERT_TRUE(first.final_state && again.final_state);
    const int frames = first.final_state->worm.frame_counter;
    // The no-key game ends after 100 frames, so even the lower bound is five times that. No frame
    // limit is set, so the end has to come from the game itself.
    EXPECT_GT(frames, nomonster ? 5000 : 500);
    EXPECT_STREQ(end_reason(first.final_state->worm), "collision");
    EXPECT_EQ(replay_summary(first), replay_summary(again)) << "the same game every time";
    // 0 is no key; the others are digit characters, not the numbers 8, 4, 6 and 2.
    for (int key : keys)
      ASSERT_TRUE(key == 0 || key == '8' || key == '4' || key == '6' || key == '2') << key;
  }
}

}  // namespace
