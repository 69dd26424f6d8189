// Save states as a netplay peer or a forum hands them over: the honest
// states of one watched game, changed field by field and byte by byte. The
// core either refuses a state and leaves the game as it was, or plays on from
// it inside its buffers, sending no more than a frame's sound each frame.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "tests/libretro/core_frontend.h"
#include "tests/libretro/state_fields.h"

namespace {

// Straight up from (160, 100): the worm meets the top wall at frame 99 and
// the game is over a frame later, so that the states run from the first
// frame to past the end.
const std::string Watched = "plasmaworm game\nwords:\nkeys:\n";
constexpr int HonestFrames = 103;
constexpr int FramesPlayedOn = 3;
constexpr int MostChanges = 3;
constexpr std::size_t MostSamplesAFrame = 48000 / 70 + 1;

struct Fixture {
  CoreFrontend core;
  std::vector<std::vector<std::uint8_t>> honest;
};

Fixture& fixture() {
  static Fixture* fixture = [] {
    auto* made = new Fixture;
    if (!made->core.load_kept_game(Watched)) std::abort();
    made->core.keep_pictures = false;
    for (int frame = 0; frame < HonestFrames; ++frame) {
      made->honest.push_back(made->core.save());
      made->core.run();
    }
    return made;
  }();
  return *fixture;
}

// The input, a byte at a time; zeros once it is spent.
struct Input {
  const std::uint8_t* data;
  std::size_t size;
  bool spent() const { return size == 0; }
  std::uint8_t next() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
};

// The values at a field's edges, for a field of so many bytes.
std::uint64_t edge_value(std::uint8_t which, std::size_t bytes) {
  const std::uint64_t top = std::uint64_t{1} << (8 * bytes - 1);
  const std::uint64_t edges[] = {0, 1, 2, top | (top - 1), top, top - 1, top + 1, 0x80};
  return edges[which % std::size(edges)];
}

// One change to the state, as the input's next bytes say: a field set to a
// value, to one at its edges or moved by a small step; any byte set; or a
// shadow byte around the worm's place (the pixels its next frames read) set.
void mutate(std::vector<std::uint8_t>& state, Input& input) {
  const std::vector<StateField>& all = state_fields();
  const int kind = input.next() % 5;
  switch (kind) {
    case 0:
    case 1:
    case 2: {
      const StateField& field = all[input.next() % all.size()];
      std::size_t index = 0;
      if (field.element != field.size)
        index = (input.next() | std::size_t{input.next()} << 8) % (field.size / field.element);
      std::uint64_t value = 0;
      if (kind == 0) {
        for (std::size_t i = 0; i < field.element; ++i)
          value |= std::uint64_t{input.next()} << 8 * i;
      } else if (kind == 1) {
        value = field_value(state, field, index) +
                static_cast<std::uint64_t>(static_cast<std::int8_t>(input.next()));
      } else {
        value = edge_value(input.next(), field.element);
      }
      set_field(state, field, value, index);
      break;
    }
    case 3: {
      const std::size_t offset = input.next() | std::size_t{input.next()} << 8;
      state[offset % state.size()] = input.next();
      break;
    }
    default: {
      const SavedRun& run = state_layout();
      const auto place = [&state](const auto& member) {
        return static_cast<std::int16_t>(field_value(state, state_field(&member)));
      };
      const std::uint8_t around = input.next();
      const long column = place(run.worm.x) + around % 5 - 2;
      const long row = place(run.worm.y) + around / 5 % 5 - 2;
      const long pixel = std::clamp(row, 0L, ScreenHeight - 1L) * ScreenWidth +
                         std::clamp(column, 0L, ScreenWidth - 1L);
      set_field(state, state_field(&run.shadow.pixels), input.next(),
                static_cast<std::size_t>(pixel));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fixture();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fixture& f = fixture();
  Input input{data, size};
  const std::vector<std::uint8_t>& honest = f.honest[input.next() % f.honest.size()];
  std::vector<std::uint8_t> state = honest;
  // A few changes at once: more, and nearly every state is refused.
  for (int change = 0; change < MostChanges && !input.spent(); ++change) mutate(state, input);

  if (!f.core.restore(honest)) std::abort();
  if (!f.core.restore(state)) {
    // Refused: the game is where it was.
    if (f.core.save() != honest) std::abort();
    return 0;
  }
  f.core.sound_batches.clear();
  for (int frame = 0; frame < FramesPlayedOn; ++frame) f.core.run();
  for (const std::size_t batch : f.core.sound_batches)
    if (batch > MostSamplesAFrame) std::abort();
  return 0;
}
