// The window's own keys, on every host that has a window: what the host does
// itself with a key, which the game never sees.
#pragma once

#include "platform/pc/dos_keys.h"

enum class HostAction { None, ToggleFullscreen, Break };

// F11 and Alt+Enter toggle fullscreen; Ctrl+C and Ctrl+Break break, as DOS
// would, by the platform's default for an interrupt.
HostAction host_action_for(const HostKeyPress& press);
