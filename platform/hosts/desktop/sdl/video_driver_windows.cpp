#include <cstdlib>

#include "platform/hosts/desktop/sdl/video_driver.h"

// SDL's own choice is Windows' driver: nothing to ask for.
bool choose_video_driver() { return std::getenv("SDL_VIDEODRIVER") != nullptr; }

const char* why_no_video() { return "Windows' video could not start"; }
