// Where a new window goes and how big it is: what the player asked for, kept
// wholly on the display, or by default the largest multiple of 320 x 240 that
// fits in 90 % of the display's usable area.
#pragma once

#include <optional>

#include "platform/hosts/desktop/program/desktop_options.h"
#include "platform/hosts/desktop/settings/settings_file.h"
#include "platform/monitor/picture_layout.h"

// The default window for a display's usable area, never below 320 x 240.
WindowSize default_window_size(const Rect& usable);

// The window's rectangle: size as asked (no larger than the usable area),
// at the asked place if the window is wholly on the display there, centred
// on it otherwise.
Rect fit_window(const Rect& usable, std::optional<WindowSize> size,
                std::optional<WindowPlace> place);
