#include "screen/glyph_lines.h"

namespace morva {

void ConvertToGlyphs(std::span<std::uint8_t>) {}

} // namespace morva
