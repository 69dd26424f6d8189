#pragma once

#include <string>

// Flushes and closes standard output, each write into it checked; false,
// with the cause, when any of them failed.
bool close_standard_output(std::string& error);
