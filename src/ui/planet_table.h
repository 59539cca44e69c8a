// The "Positions" tab: the sidereal sign, degree, Nakshatra and pada of the
// ascendant and the nine grahas as a six-column grid.
#pragma once

#include "panchang/graha_table.h"

namespace orbilane::ui {

void draw_planet_table(const GrahaTable& table);

}  // namespace orbilane::ui
