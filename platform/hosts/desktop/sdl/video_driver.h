// The video driver SDL starts for the window: X11 (or Wayland) on Linux,
// Windows' own on Windows.
#pragma once

// Asks SDL for the system's driver, unless SDL_VIDEODRIVER names one; true
// when the player's environment chose it.
bool choose_video_driver();

// Why SDL's video would not start, as a line says it.
const char* why_no_video();
