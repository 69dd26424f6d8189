// The BIOS and DOS services the program uses, each one real-mode call.
#pragma once

#include <cstddef>

// INT 10h function 00h.
void bios_set_video_mode(int mode);
// INT 10h function 0Fh: the mode the display is in.
int bios_video_mode();

// INT 21h function 0Bh: non-zero when a character waits.
int dos_input_status();
// INT 21h function 08h: the next character, without echo; waits for one.
int dos_read_character();

inline constexpr int StandardOutput = 1;
inline constexpr int StandardError = 2;

// INT 21h functions 3Ch, 3Dh, 3Eh, 3Fh and 40h. A handle, or -1 on failure.
int dos_create_file(const char* name);
int dos_open_file(const char* name);
void dos_close_file(int handle);
// Whole buffers, any size; false unless all of it went.
bool dos_write(int handle, const void* data, std::size_t size);
// Up to size bytes; the count read, or -1.
int dos_read(int handle, void* data, std::size_t size);
