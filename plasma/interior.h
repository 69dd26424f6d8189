// The playfield inside the one-pixel wall, all that the plasma redraws: rows
// 1-198 and columns 1-318 of the screen and the shadow.
#pragma once

#include "platform/platform.h"

inline constexpr int InteriorWidth = ScreenWidth - 2;
inline constexpr int InteriorHeight = ScreenHeight - 2;
inline constexpr int InteriorPixels = InteriorWidth * InteriorHeight;

// The index of pixel (1, 1), where the interior's first row begins; each of
// its rows begins ScreenWidth further on.
inline constexpr int InteriorStart = ScreenWidth + 1;
