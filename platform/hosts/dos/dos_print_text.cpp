#include <cstdio>

#include "platform/platform.h"

// The DOS runtime's stdout already turns each line feed into CR LF.
void print_text(const char* text) { std::fputs(text, stdout); }
