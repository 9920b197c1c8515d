// Placeholder until the font file and its converter exist.
#include "screen/font_data.h"

namespace morva {
const std::array<std::uint8_t, 2320> kFont{};
const std::array<std::uint8_t, 116> kCharTable{};
} // namespace morva
