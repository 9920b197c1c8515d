#pragma once
// A picture of every glyph, for looking at the font.
#include <string>

#include "tools/fontc/font_file.h"

namespace morva::fontc {

// Writes an RGB PNG of the 116 glyphs, 16 to a row, white on teal in a grey grid.
// Returns an empty string or what went wrong.
std::string WriteGlyphSheet(const FontFile& font, const std::string& path);

} // namespace morva::fontc
