/*
 * Builds argc and argv by copying the program path and then the tail into the CommandLine's own
 * text. The argv entries point into that text, so a copied CommandLine would still refer to the
 * original's characters.
 */
#include "platform/hosts/dos/runtime/command_line.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Appends characters to the line's text, one argument after another.
struct ArgumentWriter {
  CommandLine& line;
  int used = 0;
  bool open = false;

  void add(char c) {
    if (!open) start();
    // The last byte is kept for a terminator; characters beyond that are dropped.
    if (used < static_cast<int>(sizeof line.text) - 1) line.text[used++] = c;
  }
  void start() {
    // One slot stays free for the null pointer that ends argv.
    if (line.argc >= static_cast<int>(sizeof line.argv / sizeof line.argv[0]) - 1) return;
    line.argv[line.argc++] = line.text + used;
    open = true;
  }
  void finish() {
    if (!open) return;
    if (used == static_cast<int>(sizeof line.text)) --used;
    line.text[used++] = '\0';
    open = false;
  }
};

}  // namespace

void split_command_line(const char* program_path, const char* tail, int tail_length,
                        CommandLine& line) {
  line.argc = 0;
  ArgumentWriter writer{line};
  // Started by hand so that an empty path still becomes argument 0.
  writer.start();
  for (const char* c = program_path; *c; ++c) writer.add(*c);
  writer.finish();

  bool quoted = false;
  for (int i = 0; i < tail_length; ++i) {
    const char c = tail[i];
    const bool before_quote = i + 1 < tail_length && tail[i + 1] == '"';
    if (c == '\\' && before_quote) {
      // The first of two backslashes was already added as an ordinary character, so the pair
      // leaves one.
      if (i > 0 && tail[i - 1] == '\\') continue;  // the quote still opens or closes
      writer.add('"');
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
      // Lets a pair of quotes with nothing between them make an empty argument.
      if (!writer.open) writer.start();
    } else if (is_blank(c) && !quoted) {
      writer.finish();
    } else {
      writer.add(c);
    }
  }
  writer.finish();
  line.argv[line.argc] = nullptr;
}
