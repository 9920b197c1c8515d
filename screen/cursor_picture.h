#pragma once
// The arrow cursor as a picture, its mask, and the plane data derived from it.
#include <array>
#include <cstdint>
#include <string_view>

namespace morva {

inline constexpr int kCursorRows = 13;
inline constexpr int kCursorRowBytes = 3; // 24 pixels
inline constexpr int kCursorPlanes = 4;
using CursorPlaneData = std::array<std::uint8_t, kCursorPlanes * kCursorRows * kCursorRowBytes>;

// One character a pixel: '.' outside the arrow, '5', '6', 'D' for DAC entries 5, 6
// and 13. It points right, its tip at pixel 17 of row 6.
inline constexpr std::array<std::string_view, kCursorRows> kCursorArrow = {
    "...........5............", //
    "...........56...........", //
    "...........566..........", //
    "...........5666.........", //
    "5555555555556666........", //
    "56666666666666666.......", //
    "56666666666666666D......", //
    "5666666666666666D.......", //
    "6DDDDDDDDDD6666D........", //
    "...........566D.........", //
    "...........56D..........", //
    "...........5D...........", //
    "...........6............", //
};

// A 0 bit marks an arrow pixel; applied to planes 0 and 1 only.
inline constexpr std::array<std::uint8_t, kCursorRows* kCursorRowBytes> kCursorMask = {
    0xFF, 0xEF, 0xFF, 0xFF, 0xE7, 0xFF, 0xFF, 0xE3, 0xFF, 0xFF, 0xE1, 0xFF, 0x00,
    0x00, 0xFF, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x7F, 0x00, 0x00,
    0xFF, 0xFF, 0xE1, 0xFF, 0xFF, 0xE3, 0xFF, 0xFF, 0xE7, 0xFF, 0xFF, 0xEF, 0xFF,
};

// The DAC entry a picture character stands for; 0 outside the arrow.
constexpr int CursorPixelEntry(char c) {
    switch (c) {
    case '5': return 5;
    case '6': return 6;
    case 'D': return 13;
    default: return 0;
    }
}

// Plane 0's 39 bytes first: bit p of each pixel's entry set in plane p's data.
constexpr CursorPlaneData MakeCursorColour() {
    CursorPlaneData data{};
    for (int r = 0; r < kCursorRows; ++r) {
        for (int x = 0; x < 8 * kCursorRowBytes; ++x) {
            const int entry = CursorPixelEntry(
                kCursorArrow[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)]);
            for (int p = 0; p < kCursorPlanes; ++p) {
                if ((entry >> p & 1) == 0) continue;
                const int at = (p * kCursorRows + r) * kCursorRowBytes + x / 8;
                data[static_cast<std::size_t>(at)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return data;
}

inline constexpr CursorPlaneData kCursorColour = MakeCursorColour();

} // namespace morva
