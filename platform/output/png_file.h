// Pictures as PNG, through libpng.
#pragma once

#include <cstdio>
#include <string>

#include "platform/output/picture.h"

// Writes an 8-bit RGB PNG; false, with the reason, when libpng fails.
bool write_png(std::FILE* file, const Picture& picture, std::string& error);
