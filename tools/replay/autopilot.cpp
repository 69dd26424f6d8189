#include "tools/replay/autopilot.h"

#include <array>
#include <vector>

#include "palette/colours.h"
#include "platform/player/steering.h"

namespace {

struct Move {
  Direction heading;
  int dx, dy;
};

// In the order of the Direction values, so that a heading indexes its move.
constexpr Move Moves[] = {
    {Direction::Up, 0, -1},
    {Direction::Left, -1, 0},
    {Direction::Right, 1, 0},
    {Direction::Down, 0, 1},
};
static_assert(Moves[0].heading == Direction::Up && Moves[1].heading == Direction::Left &&
              Moves[2].heading == Direction::Right && Moves[3].heading == Direction::Down);

// How close to the band a pixel may come: the band moves up to one index a
// frame, and the plasma under a pixel drifts by a few.
constexpr int BandMargin = 3;
// Steps ahead that must be clear before the worm is let run on.
constexpr int ClearAhead = 3;
// How much room is counted, at most, when choosing a way out.
constexpr int RoomLimit = 3000;

// What the worm faces in the coming iteration as it reads its key: the field
// as last drawn, with the pixel under the worm already its trail, and the
// band that iteration draws with.
struct Sight {
  const Game& game;
  MonsterBand band;
};

bool safe(const Sight& sight, int x, int y) {
  if (x <= 0 || y <= 0 || x >= ScreenWidth - 1 || y >= ScreenHeight - 1) return false;
  if (x == sight.game.worm.x && y == sight.game.worm.y) return false;
  const std::uint8_t v = sight.game.shadow->pixels[y * ScreenWidth + x];
  if (v == WallColour || v == TrailColour) return false;
  if (sight.game.options.nomonster) return true;
  const int m0 = sight.band.indices[0], m3 = sight.band.indices[3];
  return v < m0 - BandMargin || v > m3 + BandMargin;
}

int free_run(const Sight& sight, const Move& move) {
  int x = sight.game.worm.x, y = sight.game.worm.y, run = 0;
  while (run < ScreenWidth && safe(sight, x += move.dx, y += move.dy)) ++run;
  return run;
}

// The safe pixels reachable from the first step of a move, up to RoomLimit.
int room(const Sight& sight, const Move& move) {
  const int start_x = sight.game.worm.x + move.dx, start_y = sight.game.worm.y + move.dy;
  if (!safe(sight, start_x, start_y)) return 0;
  std::vector<bool> seen(ScreenSize, false);
  std::vector<int> queue{start_y * ScreenWidth + start_x};
  seen[queue[0]] = true;
  for (std::size_t next = 0; next < queue.size() && queue.size() < RoomLimit; ++next) {
    const int x = queue[next] % ScreenWidth, y = queue[next] / ScreenWidth;
    for (const Move& step : Moves) {
      const int nx = x + step.dx, ny = y + step.dy, index = ny * ScreenWidth + nx;
      if (safe(sight, nx, ny) && !seen[index]) {
        seen[index] = true;
        queue.push_back(index);
      }
    }
  }
  return static_cast<int>(queue.size());
}

}  // namespace

std::optional<std::uint8_t> autopilot_key(const Game& game) {
  Sight sight{game, game.band};
  advance_monster_band(sight.band, game.worm.frame_counter, game.options.nomonster);
  const Move* ahead = &Moves[static_cast<int>(game.worm.heading)];
  if (free_run(sight, *ahead) >= ClearAhead) return std::nullopt;

  const Move* best = nullptr;
  int best_room = -1, best_run = -1;
  for (const Move& move : Moves) {
    // Turning back means the trail just left: never a way out.
    if (move.dx == -ahead->dx && move.dy == -ahead->dy) continue;
    const int move_room = room(sight, move), run = free_run(sight, move);
    if (move_room > best_room || (move_room == best_room && run > best_run)) {
      best = &move;
      best_room = move_room;
      best_run = run;
    }
  }
  if (best == ahead) return std::nullopt;
  return keystroke_for_move(move_towards(best->heading)).code;
}
