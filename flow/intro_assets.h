#pragma once
// The intro's built-in data: the picture and the title strip (made by introc from
// assets/intro), the intro palette and the title's target colours.
#include <array>
#include <cstddef>
#include <cstdint>

namespace morva {

inline constexpr int kIntroPictureColumns = 300;
inline constexpr int kIntroPictureRows = 100;
inline constexpr std::size_t kIntroPictureBytes = 30000;
inline constexpr int kTitleStripWidth = 266;
inline constexpr int kTitleStripRows = 24;
inline constexpr std::size_t kTitleStripBytes = 6384;

// 300 columns of 100 pixels, column after column from the left, each from the top.
extern const std::array<std::uint8_t, kIntroPictureBytes> kIntroPicture;
// 24 rows of 266 pixels, row after row from the top.
extern const std::array<std::uint8_t, kTitleStripBytes> kTitleStrip;

// The first DAC entry of the title's colours and how many there are: eight letters
// of seven shades each.
inline constexpr int kTitleFirstEntry = 22;
inline constexpr int kTitleLetters = 8;
inline constexpr int kTitleShades = 7;
inline constexpr std::size_t kTitleGradientBytes = 3 * kTitleLetters * kTitleShades; // 168

// All 256 DAC entries loaded when the intro starts, entry 0 first.
extern const std::array<std::uint8_t, 768> kIntroPalette;
// The sweep's targets for entries 22..77: the seven shades, once for each letter.
extern const std::array<std::uint8_t, kTitleGradientBytes> kTitleGradient;

} // namespace morva
