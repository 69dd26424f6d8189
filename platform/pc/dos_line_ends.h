// Text as DOS writes it to the console.
#pragma once

#include <string>

// Each line feed sent as carriage return and line feed.
std::string with_dos_line_ends(const char* text);
