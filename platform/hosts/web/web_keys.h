// The page's key events as the keys DOS knows: a KeyboardEvent.code names
// the key's place on the keyboard, whatever the layout.
#pragma once

#include <string>
#include <string_view>

#include "platform/pc/dos_keys.h"

HostKeyPress web_key_press(std::string_view code, bool shift, bool ctrl, bool alt, bool num_lock);

// The KeyboardEvent.code web_key_press knows a key by, for the keys that
// type no character of their own: "" for a letter, a digit, a keypad digit,
// and anything that is no key of ours.
std::string web_key_code(HostKey key);
