// PWCHECK.COM WHAT: a DOS program of the game's build that exercises the
// machine under it, for the tests that run it in DOSBox.
//   clock    spends 70 retraces in protected mode, touching neither BIOS nor
//            DOS, and reports whether the BIOS clock ticked meanwhile
//   divide, invalid, protection
//            raises that CPU exception, which the entry stub must report
//   words    prints each further argument on a line of its own as its bytes'
//            decimal values, for the tests of the words a batch line carries
//   screen [FILE]
//            writes FILE (SCREEN.OUT): the 25 rows of the text screen as they
//            stand, and a last line with the lines the CRTC shows and the
//            height of a character, for the test of what ./play-dos shows
#include <cstdio>
#include <cstring>

#include "platform/hosts/dos/ports.h"
#include "platform/hosts/dos/runtime/dos_services.h"
#include "platform/hosts/dos/runtime/program_start.h"
#include "platform/hosts/dos/runtime/real_mode.h"
#include "platform/platform.h"

namespace {

constexpr std::uint32_t BiosTickCount = 0x46C;

int check_clock() {
  const volatile auto& ticks = *at_linear_address<volatile std::uint32_t>(BiosTickCount);
  const std::uint32_t before = ticks;
  for (int i = 0; i < 70; ++i) wait_vertical_retrace();
  const std::uint32_t after = ticks;
  // A second is 18.2 ticks.
  std::fprintf(stdout, "the BIOS clock ticked %u times in 70 retraces\n", after - before);
  return after - before >= 10 && after - before <= 30 ? 0 : 1;
}

int print_words(const CommandLine& line) {
  for (int i = 2; i < line.argc; ++i) {
    for (const char* c = line.argv[i]; *c; ++c)
      std::fprintf(stdout, "%u ", static_cast<unsigned>(static_cast<unsigned char>(*c)));
    std::fputs(".\n", stdout);
  }
  return 0;
}

std::uint8_t crtc(std::uint8_t index) {
  write_port(0x3D4, index);
  return read_port(0x3D5);
}

int write_screen(const char* name) {
  constexpr std::uint32_t TextScreen = 0xB8000;
  const volatile auto* cells = at_linear_address<volatile std::uint8_t>(TextScreen);
  static char text[25 * 82 + 64];
  int length = 0;
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      const std::uint8_t c = cells[2 * (row * 80 + column)];
      text[length++] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : ' ';
    }
    text[length++] = '\r';
    text[length++] = '\n';
  }
  const std::uint8_t overflow = crtc(0x07);
  const unsigned lines = (crtc(0x12) | (overflow & 0x02) << 7 | (overflow & 0x40) << 3) + 1u;
  const unsigned height = (crtc(0x09) & 0x1F) + 1u;
  const int file = dos_create_file(name);
  if (file < 0 || !dos_write(file, text, static_cast<std::size_t>(length))) return 3;
  std::FILE out{file};
  const bool said = std::fprintf(&out, "lines %u height %u\n", lines, height) > 0;
  dos_close_file(file);
  return said ? 0 : 3;
}

}  // namespace

extern "C" int dos_main() {
  run_static_constructors();
  static CommandLine line;
  read_command_line(line);
  const char* what = line.argc > 1 ? line.argv[1] : "";
  if (std::strcmp(what, "clock") == 0) return check_clock();
  if (std::strcmp(what, "words") == 0) return print_words(line);
  if (std::strcmp(what, "screen") == 0)
    return write_screen(line.argc > 2 ? line.argv[2] : "SCREEN.OUT");
  if (std::strcmp(what, "divide") == 0) asm volatile("divl %0" : : "r"(0), "a"(1), "d"(0));
  if (std::strcmp(what, "invalid") == 0) __builtin_trap();
  // A selector past the end of the descriptor table.
  if (std::strcmp(what, "protection") == 0)
    asm volatile("movw %0, %%ds" : : "r"(static_cast<std::uint16_t>(0x7FF8)));
  std::fputs("usage: PWCHECK clock|divide|invalid|protection|words|screen\n", stderr);
  return 2;
}
