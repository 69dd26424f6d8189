// A kept game's reader fed any bytes: it refuses in one line that names the
// file and a line, or reads a game that, written out and read again, is the
// same game, written the same way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/player/text/kept_game.h"

namespace {

bool same(const KeptGame& a, const KeptGame& b) {
  return a.keywords.debug == b.keywords.debug && a.keywords.nomonster == b.keywords.nomonster &&
         std::equal(a.keys.begin(), a.keys.end(), b.keys.begin(), b.keys.end(),
                    [](const ScriptedKey& x, const ScriptedKey& y) {
                      return x.frame == y.frame && x.code == y.code;
                    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  KeptGame game;
  std::string error;
  if (!parse_kept_game(text, "fuzz.pwgame", game, error)) {
    if (!error.starts_with("fuzz.pwgame:") || error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  const std::string written = format_kept_game(game);
  KeptGame again;
  if (!parse_kept_game(written, "fuzz.pwgame", again, error) || !same(again, game)) std::abort();
  if (format_kept_game(again) != written) std::abort();
  return 0;
}
