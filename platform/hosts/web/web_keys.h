// The page's key events as the keys DOS knows: a KeyboardEvent.code names
// the key's place on the keyboard, whatever the layout.
#pragma once

#include <string_view>

#include "platform/pc/dos_keys.h"

HostKeyPress web_key_press(std::string_view code, bool shift, bool ctrl, bool alt, bool num_lock);
