// Placeholder until the pictures and their converter exist.
#include "screen/menu_pictures.h"

namespace morva {
const std::array<std::uint8_t, 76800> kMenuBackground{};
const std::array<std::uint8_t, 5600> kHeaderArt{};
} // namespace morva
