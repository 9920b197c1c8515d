#pragma once
// The menu screen's palettes: all text lies in plane 3, and the DAC alone decides
// whether it shows. Entries 8..12, 14 and 15 are the text colours; 13 is the header
// art's dark shade and never changes.
#include <array>
#include <cstddef>
#include <cstdint>

namespace morva {

inline constexpr int kMenuDacEntries = 16;
using MenuPalette = std::array<std::uint8_t, 3 * kMenuDacEntries>;
// The text fades move every entry but the background's four: 4..15, three
// components each.
inline constexpr int kFirstTextFadeEntry = 4;
inline constexpr std::size_t kTextFadeBytes = 3 * (kMenuDacEntries - kFirstTextFadeEntry);

// Every text entry white.
inline constexpr MenuPalette kTextShownPalette = {
    0,  29, 38, 0,  24, 30, 0,  32, 40, 0,  37, 48, // 0..3 background
    0,  0,  0,  58, 48, 0,  50, 38, 0,  42, 28, 0,  // 4..7 header art, border, cursor
    63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, 63, // 8..11 text over the background
    63, 63, 63, 36, 30, 0,  63, 63, 63, 63, 63, 63, // 12 text, 13 dark shade, 14..15 text
};

// Every text entry equal to the entry without plane 3, so text cannot be seen.
inline constexpr MenuPalette kTextHiddenPalette = {
    0, 29, 38, 0,  24, 30, 0,  32, 40, 0,  37, 48, //
    0, 0,  0,  58, 48, 0,  50, 38, 0,  42, 28, 0,  //
    0, 29, 38, 0,  24, 30, 0,  32, 40, 0,  37, 48, // 8..11 = 0..3
    0, 0,  0,  36, 30, 0,  50, 38, 0,  42, 28, 0,  // 12 = 4, 14 = 6, 15 = 7
};

inline constexpr MenuPalette kBlackPalette{};

// Palette registers 0..15 hold their own number; then the overscan value 0.
inline constexpr std::array<std::uint8_t, 17> kAttributeTable = {0, 1,  2,  3,  4,  5,  6,  7, 8,
                                                                 9, 10, 11, 12, 13, 14, 15, 0};

} // namespace morva
