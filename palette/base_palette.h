// The palette a game starts with, loaded once after the switch to mode 13h.
#pragma once

#include "palette/monster_band.h"

// Loads all 256 ramp colours and puts the band into its starting form: the
// initial band painted white, or with "nomonster" the band of four 255s.
void draw_base_palette(bool nomonster, MonsterBand& band);
