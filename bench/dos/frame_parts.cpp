// PWPARTS.COM: where a frame's work goes. The parts of the game's frame, each
// run for the same 280 frames of a game with no key on the real machine (the
// VGA's frame buffer and DAC, DOS's keyboard), timed by the PIT, and written
// to PARTS.OUT as one line a part: its name and its PIT ticks a frame, in
// hundredths. bench/dos_speed.py --parts turns them into DOSBox cycles.
#include <cstdio>
#include <cstring>

#include "game/game.h"
#include "game/wall.h"
#include "palette/frame_palette.h"
#include "palette/trail_colour.h"
#include "palette/wall_grey.h"
#include "plasma/composite_frame.h"
#include "plasma/layer_offsets.h"
#include "platform/hosts/dos/ports.h"
#include "platform/hosts/dos/runtime/dos_services.h"
#include "platform/hosts/dos/runtime/program_start.h"
#include "platform/hosts/dos/vga.h"
#include "platform/platform.h"

// The compositor's loops, as composite_frame_swar.cpp declares them.
extern "C" void note_changed_words(const std::uint8_t* shadow, std::uint8_t* copy,
                                   std::uint32_t* marks, std::int32_t words);
extern "C" void sum_interior(const std::uint8_t* layer, std::ptrdiff_t second, std::ptrdiff_t third,
                             std::uint8_t* shadow);

namespace {

constexpr int Frames = 280;
constexpr std::size_t InteriorWords = 80 * 198;

std::uint8_t copy[InteriorWords * 4];
std::uint32_t marks[InteriorWords / 32];

void start_pit_clock() {
  write_port(0x61, static_cast<std::uint8_t>((read_port(0x61) & 0xFC) | 0x01));
  write_port(0x43, 0xB4);
  write_port(0x42, 0);
  write_port(0x42, 0);
}

std::uint16_t pit_clock() {
  write_port(0x43, 0x80);
  const std::uint8_t low = read_port(0x42);
  return static_cast<std::uint16_t>(low | read_port(0x42) << 8);
}

// Ticks a frame, in hundredths, of part(frame) for every frame: each frame
// timed on its own, so that the PIT's 55 ms round is never passed.
template <class Part>
std::uint32_t time_part(Part&& part) {
  std::uint32_t ticks = 0;
  for (int frame = 0; frame < Frames; ++frame) {
    const std::uint16_t start = pit_clock();
    part(frame);
    ticks += static_cast<std::uint16_t>(start - pit_clock());
  }
  return ticks * 100 / Frames;
}

}  // namespace

extern "C" int dos_main() {
  run_static_constructors();
  static CommandLine line;
  read_command_line(line);
  Game game;
  if (!start_game(game, line.argc, line.argv)) return 1;
  start_pit_clock();
  const bool nomonster = game.options.nomonster;
  struct Line {
    const char* name;
    std::uint32_t hundredths;
  } lines[12];
  int count = 0;
  lines[count++] = {"nothing", time_part([](int) {})};
  lines[count++] = {"palette", time_part([&](int frame) {
                      update_frame_palette(frame, nomonster, game.band);
                      advance_monster_band(game.band, frame, nomonster);
                    })};
  lines[count++] = {"layer_offsets", time_part([&](int frame) {
                      static_cast<void>(compute_layer_offsets(frame, nomonster));
                    })};
  lines[count++] = {"key_available", time_part([](int) { static_cast<void>(key_available()); })};
  lines[count++] = {"compositor", time_part([&](int frame) {
                      composite_frame(*game.table, compute_layer_offsets(frame, nomonster),
                                      game.band.indices[0], screen(), *game.shadow);
                    })};
  // The compositor's parts: the shadow compared with an equal copy, the
  // sums written, and one copy of the interior (to the Screen, or the kept
  // copy).
  std::uint8_t* interior = game.shadow->pixels + ScreenWidth + 1;
  std::memcpy(copy, interior, sizeof copy);
  lines[count++] = {
      "compare", time_part([&](int) { note_changed_words(interior, copy, marks, InteriorWords); })};
  lines[count++] = {"sums", time_part([&](int frame) {
                      const LayerOffsets offsets = compute_layer_offsets(frame, nomonster);
                      sum_interior(game.table->entries + offsets.offset[0],
                                   offsets.offset[1] - offsets.offset[0],
                                   offsets.offset[2] - offsets.offset[0], interior);
                    })};
  lines[count++] = {"copy", time_part([&](int) {
                      std::memcpy(screen().pixels + ScreenWidth + 1, interior, sizeof copy);
                    })};
  // The whole frame but its retrace wait.
  lines[count++] = {"frame", time_part([&](int) {
                      Game& g = game;
                      const int pixel = g.worm.y * ScreenWidth + g.worm.x;
                      static_cast<void>(is_deadly(g.shadow->pixels[pixel], g.band, g.options));
                      update_frame_palette(g.worm.frame_counter, nomonster, g.band);
                      advance_monster_band(g.band, g.worm.frame_counter, nomonster);
                      g.worm.last_key = key_available() ? static_cast<std::uint8_t>(read_key()) : 0;
                      composite_frame(*g.table,
                                      compute_layer_offsets(g.worm.frame_counter, nomonster),
                                      g.band.indices[0], screen(), *g.shadow);
                      ++g.worm.frame_counter;
                    })};
  end_game(game);
  const int file = dos_create_file("PARTS.OUT");
  if (file < 0) return 3;
  for (int i = 0; i < count; ++i) {
    char text[64];
    int length = 0;
    for (const char* c = lines[i].name; *c != '\0'; ++c) text[length++] = *c;
    text[length++] = ' ';
    char digits[12];
    int n = 0;
    std::uint32_t value = lines[i].hundredths;
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (n > 0) text[length++] = digits[--n];
    text[length++] = '\r';
    text[length++] = '\n';
    if (!dos_write(file, text, static_cast<std::size_t>(length))) return 3;
  }
  dos_close_file(file);
  return 0;
}
