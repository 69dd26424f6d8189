#include "platform/hosts/desktop/cards/console_font.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/output/quoted_name.h"

namespace {

// PSF version 1: the magic 36h 04h, a mode byte and the glyphs' height.
constexpr std::uint8_t Magic[] = {0x36, 0x04};
constexpr std::uint8_t Has512Glyphs = 0x01;
constexpr std::uint8_t HasUnicodeTable = 0x06;
constexpr std::uint16_t GlyphEnd = 0xffff;
constexpr std::uint16_t SequencesStart = 0xfffe;
// The largest PSF 1 is 512 glyphs of 32 rows and a full Unicode table.
constexpr std::size_t LargestFont = 64 * 1024;

// The whole file, uncompressed if it was gzipped; empty with error set when
// it cannot be read.
std::vector<std::uint8_t> read_font_file(const std::string& path, std::string& error) {
  errno = 0;
  const std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose);
  std::vector<std::uint8_t> bytes(LargestFont + 1);
  const int length =
      file ? gzread(file.get(), bytes.data(), static_cast<unsigned>(bytes.size())) : -1;
  if (length < 0) {
    error = "cannot read " + escaped_bytes(path) + ": " +
            (errno ? std::strerror(errno) : "not a gzip file");
    return {};
  }
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
}

// Each glyph's Unicode entries: single code points, then (after FFFEh)
// sequences, which plain ASCII never needs, up to FFFFh.
void read_unicode_table(const std::uint8_t* table, std::size_t length, int glyphs,
                        ConsoleFont& font) {
  std::array<bool, 128> found{};
  std::size_t at = 0;
  for (int glyph = 0; glyph < glyphs && at + 1 < length; ++glyph) {
    bool sequences = false;
    for (; at + 1 < length; at += 2) {
      const std::uint16_t entry = static_cast<std::uint16_t>(table[at] | table[at + 1] << 8);
      if (entry == GlyphEnd) break;
      if (entry == SequencesStart) sequences = true;
      if (!sequences && entry < 128 && !found[entry]) {
        font.ascii[entry] = static_cast<std::uint16_t>(glyph);
        found[entry] = true;
      }
    }
    at += 2;
  }
}

}  // namespace

bool load_console_font(const std::string& path, ConsoleFont& font, std::string& error) {
  const std::vector<std::uint8_t> bytes = read_font_file(path, error);
  if (!error.empty()) return false;
  const bool psf1 = bytes.size() >= 4 && bytes[0] == Magic[0] && bytes[1] == Magic[1];
  const int glyphs = psf1 && (bytes[2] & Has512Glyphs) ? 512 : 256;
  const std::size_t glyph_bytes = static_cast<std::size_t>(glyphs) * GlyphHeight;
  if (!psf1 || bytes[3] != GlyphHeight || bytes.size() < 4 + glyph_bytes ||
      bytes.size() > LargestFont) {
    error = escaped_bytes(path) + " is not an 8 x 16 PSF font";
    return false;
  }
  font.glyphs.assign(bytes.begin() + 4,
                     bytes.begin() + 4 + static_cast<std::ptrdiff_t>(glyph_bytes));
  for (int c = 0; c < 128; ++c) font.ascii[c] = static_cast<std::uint16_t>(c);
  if (bytes[2] & HasUnicodeTable)
    read_unicode_table(bytes.data() + 4 + glyph_bytes, bytes.size() - 4 - glyph_bytes, glyphs,
                       font);
  return true;
}

const std::uint8_t* glyph_rows(const ConsoleFont& font, std::uint8_t character) {
  const std::uint16_t glyph = font.ascii[character < 128 ? character : ' '];
  return font.glyphs.data() + static_cast<std::size_t>(glyph) * GlyphHeight;
}
