#pragma once
// A picture of every glyph, for looking at the font.
#include "platform/files/file_access.h"

#include "tools/fontc/font_file.h"

namespace morva::fontc {

// Writes an RGB PNG of the 116 glyphs, 16 to a row, white on teal in a grey grid,
// into an open file.
FileFiller GlyphSheetFiller(const FontFile& font);

} // namespace morva::fontc
