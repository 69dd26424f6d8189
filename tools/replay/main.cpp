// plasmaworm-replay: plays one game on a headless display and reports it.
#include <cstdio>
#include <iostream>
#include <optional>

#include "platform/output/gif_recording.h"
#include "platform/output/picture.h"
#include "platform/output/png_file.h"
#include "platform/output/quoted_name.h"
#include "platform/output/standard_streams.h"
#include "platform/output/webp_recording.h"
#include "tools/replay/replay.h"
#include "tools/replay/replay_options.h"
#include "tools/replay/replay_outputs.h"
#include "tools/replay/standard_output.h"

namespace {

constexpr int BadUsage = 2;

// Failures of the tool end with status 2, whether the command line or the run was at fault. The
// replay's own status, which main returns on success, is 0, or 1 when the game could not start, so
// the two can be told apart.
int fail(const std::string& message) {
  std::fprintf(stderr, "plasmaworm-replay: %s\n", message.c_str());
  return BadUsage;
}

int cannot_write(const OutputFile& output, const std::string& cause) {
  return fail("cannot write " + quoted_name(output.path) + ": " + cause);
}

// The animations being recorded, let go of if the run fails before they are
// finished.
struct Recordings {
  GifRecording gif;
  WebpRecording webp;

  // Runs on every way out of main once the recordings exist, also after a successful finish and
  // when no animation was asked for, so both calls must accept a recording that is finished or was
  // never started.
  ~Recordings() {
    abandon_gif(gif);
    abandon_webp(webp);
  }
};

// The picture --png asks for, taken at the retrace of its frame.
struct PictureShot {
  Screen screen;
  Dac dac;
  // Stays -1 until a frame has been copied; main takes a negative value after the game to mean
  // that there is no picture.
  std::int32_t frame = -1;
};

}  // namespace

int main(int argc, char* argv[]) {
  ready_standard_streams();
  ReplayOptions options;
  std::string error;
  switch (parse_replay_options(argc, argv, options, error)) {
    case ParseOutcome::Help:
      std::fputs(ReplayUsage, stdout);
      return close_standard_output(error) ? 0 : fail(error);
    case ParseOutcome::BadUsage: return fail(error + " (see --help)");
    case ParseOutcome::Ok: break;
  }

  ReplayOutputs outputs;
  if (!outputs.open(options, error)) return fail(error);
  // Declared after outputs and so destroyed before it: the recordings, which were given the
  // outputs' open files, are let go of before those files are discarded.
  Recordings recordings;
  GifRecording& gif = recordings.gif;
  WebpRecording& webp = recordings.webp;
  if (outputs.gif &&
      !start_gif(gif, outputs.gif->file, options.scale, options.gif_every, error, options.aspect))
    return fail(error);
  if (outputs.webp && !start_webp(webp, outputs.webp->file, options.scale, error))
    return fail(error);

  auto shot = std::make_unique<PictureShot>();
  // A failed animation does not stop the game. Its message is kept here, it gets no more frames,
  // and the error is reported once the game is over and standard output is closed.
  std::string gif_error, webp_error;
  const ReplayResult result = play_replay(options, [&](const Game& game) {
    const std::int32_t frame = completed_frame(game);
    if (outputs.trace) std::fprintf(outputs.trace->file, "%s\n", trace_line(game).c_str());
    // Without --at each frame overwrites the shot, so the last one played remains; with --at 10
    // only frame 10 is copied.
    if (outputs.png && (!options.png_frame || *options.png_frame == frame)) {
      shot->screen = screen();
      shot->dac = headless_retrace_dac();
      shot->frame = frame;
    }
    // Comes after the trace and the picture, so --from cuts only the animations. With --from 100,
    // frame 100 is shown as 0 and frame 103 as 3.
    if (frame < options.animation_from) return;
    const std::int64_t shown = frame - options.animation_from;
    if (outputs.gif && gif_error.empty())
      add_gif_frame(gif, shown, screen(), headless_retrace_dac(), gif_error);
    if (outputs.webp && webp_error.empty())
      add_webp_frame(webp, screen(), headless_retrace_dac(), webp_error);
  });

  const std::int32_t frames = result.final_state ? result.final_state->worm.frame_counter : 0;
  if (options.summary && result.final_state) {
    std::cout << replay_summary(result).dump() << '\n';
  } else if (!options.summary && !outputs.on_standard_output()) {
    // Held back when an output file goes to standard output, since the game's text would be mixed
    // into it. With --summary and a game that could not start, nothing is printed and only the
    // status tells.
    std::cout.write(result.output.data(), static_cast<std::streamsize>(result.output.size()));
  }
  // Standard output is closed here, with what the game printed or the
  // summary: a full disk, a closed pipe or /dev/full fail the run before any
  // file takes its place.
  if (!close_standard_output(error)) return fail(error);

  if (outputs.png) {
    if (shot->frame < 0) {
      return fail(options.png_frame
                      ? "the game ended after " + std::to_string(frames) +
                            " frames, before frame " + std::to_string(*options.png_frame)
                      : std::string("the game ended before its first frame"));
    }
    const Picture picture =
        picture_of_screen(shot->screen, shot->dac, options.scale, options.aspect);
    if (!write_png(outputs.png->file, picture, error)) return cannot_write(*outputs.png, error);
  }
  // An animation of no frame is no file: said in our words, not the library's.
  const std::string no_frame = "no frame to show: the game ended after " + std::to_string(frames) +
                               " frames, before frame " + std::to_string(options.animation_from);
  if (outputs.gif && gif_error.empty() && gif.kept == 0)
    return cannot_write(*outputs.gif, no_frame);
  if (outputs.webp && webp_error.empty() && webp.frames == 0)
    return cannot_write(*outputs.webp, no_frame);
  // The file is finished only if no frame failed before; either way gif_error then holds the
  // cause.
  if (outputs.gif && (!gif_error.empty() || !finish_gif(gif, gif_error)))
    return cannot_write(*outputs.gif, gif_error);
  if (outputs.webp && (!webp_error.empty() || !finish_webp(webp, webp_error))) {
    return cannot_write(*outputs.webp, webp_error);
  }
  if (!outputs.finish(error) || !outputs.commit(error)) return fail(error);
  return result.exit_status;
}
