// What a save state may hold: only what this core can have saved for the
// game being played. A state is handed over from outside (netplay, a file
// from a forum), and a byte the game would never have put there can walk the
// worm out of its buffers, so every field is held to what a game reaches.
#include <algorithm>

#include "game/frame_counter.h"
#include "palette/colours.h"
#include "platform/hosts/libretro/libretro_host.h"
#include "platform/hosts/libretro/libretro_saved_run.h"
#include "platform/machine/pc.h"

namespace {

bool between(int value, int low, int high) { return value >= low && value <= high; }

// FNV-1a, over the bytes that make the game what it is.
struct Fingerprint {
  std::uint64_t value = 0xcbf29ce484222325u;
  void add(std::uint64_t word, int bytes) {
    for (int i = 0; i < bytes; ++i, word >>= 8) value = (value ^ (word & 0xFF)) * 0x100000001b3u;
  }
};

// The band in force once frame counter n's iterations have run: the first
// frame's palette draws the starting band, each frame after takes its own.
MonsterBand band_after(std::int32_t frames, bool nomonster) {
  if (nomonster) return NoMonsterBand;
  return frames == 0 ? InitialBand : band_for_frame(previous_frame(frames));
}

// The wall where the game drew it, nothing the plasma or the trail can put
// inside, and no more trail than the frames played have laid.
bool shadow_fits(const ShadowBuffer& shadow, std::uint64_t frames) {
  const std::uint8_t* pixels = shadow.pixels;
  for (int x = 0; x < ScreenWidth; ++x)
    if (pixels[x] != WallColour || pixels[(ScreenHeight - 1) * ScreenWidth + x] != WallColour)
      return false;
  std::uint64_t trail = 0;
  for (int y = 1; y < ScreenHeight - 1; ++y) {
    const std::uint8_t* row = pixels + y * ScreenWidth;
    if (row[0] != WallColour || row[ScreenWidth - 1] != WallColour) return false;
    if (std::find(row + 1, row + ScreenWidth - 1, WallColour) != row + ScreenWidth - 1)
      return false;
    trail += static_cast<std::uint64_t>(std::count(row + 1, row + ScreenWidth - 1, TrailColour));
  }
  return trail <= frames;
}

bool dac_fits(const Dac& dac) {
  return std::all_of(dac.begin(), dac.end(), [](const auto& entry) {
    return std::all_of(entry.begin(), entry.end(), [](std::uint8_t level) { return level <= 63; });
  });
}

bool pad_fits(const SavedPad& pad) {
  return pad.ways_held <= 0xF && between(pad.dpad, -1, 3) && between(pad.stick, -1, 3) &&
         between(pad.typed, -1, 3);
}

}  // namespace

std::uint64_t played_game_fingerprint(const LibretroHost& host) {
  Fingerprint print;
  print.add(host.watching, 1);
  if (host.watching) {
    print.add(host.script.size(), 8);
    for (const ScriptedKey& key : host.script) {
      print.add(static_cast<std::uint32_t>(key.frame), 4);
      print.add(key.code, 1);
    }
  }
  return print.value;
}

bool reachable(const SavedRun& run, const LibretroHost& host, const Pc& pc) {
  const WormState& worm = run.worm;
  const KeyBuffer& keys = run.keys;
  // The frame counter counts the retraces waited for since the PC was
  // switched on; the sound goes on through a reset, which starts both anew.
  const std::uint64_t frames = static_cast<std::uint32_t>(worm.frame_counter);
  const bool counts_fit =
      run.retraces % (std::uint64_t{1} << 32) == frames && run.sound_frames >= run.retraces;
  // A watched game is played with its own keywords; the player's game with
  // whichever the state was saved with.
  const bool words_fit = !host.watching || (run.keywords.debug == host.options.debug &&
                                            run.keywords.nomonster == host.options.nomonster);
  return run.tag == StateTag && run.game == played_game_fingerprint(host) && words_fit &&
         run.band.indices == band_after(worm.frame_counter, run.keywords.nomonster).indices &&
         between(worm.x, 0, ScreenWidth - 1) && between(worm.y, 0, ScreenHeight - 1) &&
         between(static_cast<int>(worm.heading), 0, 3) && counts_fit && run.mode == GraphicsMode &&
         dac_fits(run.dac) && between(keys.first, 0, KeyBufferSize - 1) &&
         between(keys.count, 0, KeyBufferSize) && pad_fits(run.pad) &&
         run.script_read <= run.script_typed && run.script_typed <= pc.keyboard.script.count &&
         shadow_fits(run.shadow, run.retraces);
}
