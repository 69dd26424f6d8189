// A game kept in a file, for plasmaworm-replay --game FILE: opened before the
// game so that a bad path fails at once, written once the game has ended and
// put in place whole, so that a failed write leaves the file that was there
// before.
#pragma once

#include <string>

#include "platform/output/output_file.h"
#include "platform/player/text/kept_game.h"

// Open from before the game until the game is kept in it; let go of, its
// temporary name removed, unless it was put in place.
struct KeptGameFile {
  OutputFile output;

  KeptGameFile() = default;
  KeptGameFile(const KeptGameFile&) = delete;
  KeptGameFile& operator=(const KeptGameFile&) = delete;
  ~KeptGameFile() { discard_output(output); }
};

// Opens the path, once; false, with the reason, when it cannot be written
// there or is no file a game can be kept in (a FIFO, a device, standard
// output).
bool open_kept_game(const std::string& path, KeptGameFile& file, std::string& error);

// Writes the game into the file opened for it; false, with the reason, when
// it cannot be written.
bool keep_game(KeptGameFile& file, const KeptGame& game, std::string& error);
