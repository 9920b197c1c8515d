#pragma once
// The font's text conversion and the three line renderers. Text is glyph indices;
// a byte outside the font draws as the blank glyph.
#include <cstdint>
#include <span>

#include "platform/pc/pc.h"
#include "screen/screen_state.h"
#include "screen/text_window.h"

namespace morva {

inline constexpr int kHeaderGlyphs = 36; // the header line

// Converts a CP437 text ending in 254 into glyph indices in place; 255 and the two
// bytes after it are passed over.
void ConvertToGlyphs(std::span<std::uint8_t> text);

// Draws a TextLine into text-window line `line`, plane 3, whole bytes.
void DrawWindowLine(Pc& pc, ScreenState& screen, int line, std::span<const std::uint8_t> text);
// Draws the first kHeaderGlyphs glyphs of text into the header line, plane 3.
void DrawHeaderLine(Pc& pc, ScreenState& screen, std::span<const std::uint8_t> text);
// Renders a TextLine into slot `slot` of the scroll ring, laid out as a window line.
void RenderRingLine(ScreenState& screen, std::span<std::uint8_t> ring, int slot,
                    std::span<const std::uint8_t> text);

} // namespace morva
