#pragma once
// The text window of the 640x480 planar mode: 22 lines of 76 glyphs, each line 20
// pixel rows high, from pixel row 38 down, drawn in plane 3 alone. Every offset into
// the window, and the scroll ring laid out like it, is derived from these numbers.
#include <cstdint>

#include "platform/pc/pc.h"

namespace morva {

inline constexpr int kRowBytes = kPlanarRowBytes; // one pixel row of a plane: 80 bytes
inline constexpr int kGlyphRows = 20;             // pixel rows of a glyph, and so of a text line
inline constexpr int kLineGlyphs = 76;            // glyphs of a TextLine: byte columns 2..77
inline constexpr int kWindowLines = 22;
inline constexpr int kWindowLineBytes = kGlyphRows * kRowBytes; // 1600: one line of the window
inline constexpr int kWindowFirstRow = 38;                      // pixel row of line 0
inline constexpr int kWindowGlyphColumn = 2;                    // byte column of a line's glyph 0

// Line 0, byte 0: whole-width moves of the window's lines start here (3040).
inline constexpr int kWindowStart = kWindowFirstRow * kRowBytes;
// Glyph row 0 of line 0's glyph 0: glyph lines and the scroll ring's view start here (3042).
inline constexpr int kWindowOffset = kWindowStart + kWindowGlyphColumn;

// The plane the text is drawn in; the "text-plane state" writes and reads it alone.
inline constexpr std::uint8_t kTextPlane = 3;

// The map mask that writes one plane.
constexpr std::uint8_t PlaneMask(int plane) {
    return static_cast<std::uint8_t>(1U << plane);
}
inline constexpr std::uint8_t kTextPlaneMask = PlaneMask(kTextPlane);

} // namespace morva
