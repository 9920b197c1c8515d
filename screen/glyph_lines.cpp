// Placeholder until the font and the renderers are built.
#include "screen/glyph_lines.h"

namespace morva {

void ConvertToGlyphs(std::span<std::uint8_t>) {}
void DrawWindowLine(Pc&, ScreenState&, int, std::span<const std::uint8_t>) {}
void DrawHeaderLine(Pc&, ScreenState&, std::span<const std::uint8_t>) {}
void RenderRingLine(ScreenState&, std::span<std::uint8_t>, int, std::span<const std::uint8_t>) {}

} // namespace morva
