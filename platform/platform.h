// The game's whole view of the PC: the VGA in mode 13h, the BIOS video
// service, the DOS keyboard and console. The DOS program defines these on the
// real PC (platform/hosts/dos/); every other host (the desktop window, the
// headless display, the page, the libretro core) runs the game on the one
// emulated PC, which defines them once (platform/machine/pc_platform.cpp).
#pragma once

#include <cstdint>

inline constexpr int ScreenWidth = 320;
inline constexpr int ScreenHeight = 200;
inline constexpr int ScreenSize = ScreenWidth * ScreenHeight;

// The mode 13h frame buffer: one palette index per pixel, row-major, 320 bytes
// a row. Shown as it is written; the game never reads it back. Each row
// starts on a cache line (320 bytes are five), as it does at A0000h.
struct alignas(64) Screen {
  std::uint8_t pixels[ScreenSize];
};

inline constexpr int TextMode = 0x03;
inline constexpr int GraphicsMode = 0x13;

// The display's frame buffer.
Screen& screen();

// Switches the display to a BIOS video mode (0x13 graphics, 0x03 text) and
// clears it, as INT 10h function 00h does.
void set_video_mode(int mode);

// Loads one DAC entry with 6-bit intensities (0-63). Takes effect at once,
// on pixels already drawn too.
void set_palette_entry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Returns as the next vertical retrace begins, 70 times a second in mode 13h.
void wait_vertical_retrace();

// Non-zero when a key code waits to be read. Never blocks.
int key_available();

// The next key code, 0-255, without echo; waits for one if none is waiting.
// An extended key (arrow, function key, Alt combination) arrives as 0 and,
// at the next call, its scan code.
int read_key();

// Writes text to standard output, each line feed as carriage return and line
// feed. All of it is out before the program ends.
void print_text(const char* text);

// True once the host wants the game to end: the player closed the window. A
// real VGA never asks, so this stays false for the game's own life.
bool stop_requested();
