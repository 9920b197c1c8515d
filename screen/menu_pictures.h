#pragma once
// The menu screen's pictures, generated from assets/menu.
#include <array>
#include <cstdint>

namespace morva {

// Planes 0 and 1 of the whole screen as 8 strips of 60 rows: 4800 bytes of plane 0,
// then 4800 of plane 1, for each strip top to bottom.
extern const std::array<std::uint8_t, 76800> kMenuBackground;
// Planes 2 and 3 of rows 0..34: 2800 bytes of plane 2, then 2800 of plane 3.
extern const std::array<std::uint8_t, 5600> kHeaderArt;

} // namespace morva
