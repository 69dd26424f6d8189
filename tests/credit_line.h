// What the game writes on standard output as it ends, DOS line ends and all:
// the one thing every finished game must have printed.
#pragma once

inline constexpr const char* Credit = "\r\nThis plasma was made by Morlu / VKD\r\n\r\n";
