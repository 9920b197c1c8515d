#pragma once
// The font's text conversion and the three line renderers.
#include <cstdint>
#include <span>

#include "platform/pc.h"
#include "screen/screen_state.h"

namespace morva {

// Converts a CP437 text ending in 254 into glyph indices in place; 255 and the two
// bytes after it are passed over.
void ConvertToGlyphs(std::span<std::uint8_t> text);

} // namespace morva
