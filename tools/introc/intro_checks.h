#pragma once
// What the intro picture and the title strip may hold.
#include <array>
#include <string>

#include "tools/introc/indexed_png.h"

namespace morva::introc {

inline constexpr int kPictureWidth = 300;
inline constexpr int kPictureHeight = 100;
inline constexpr int kPictureLastEntry = 21; // greys, pink, reds, greens, blues

inline constexpr int kStripWidth = 266;
inline constexpr int kStripHeight = 24;
inline constexpr int kLetters = 8;
inline constexpr std::array<int, kLetters> kLetterStarts = {0, 33, 66, 99, 132, 165, 198, 236};
inline constexpr int kLetterMinWidth = 30;
inline constexpr int kLetterMaxWidth = 36;
inline constexpr int kFirstLetterEntry = 22;
inline constexpr int kShadesPerLetter = 7;

// Each returns an empty string when the image is sound, else "FILE: what is wrong"
// naming the first offending pixel as x,y and its entry.
// The picture: 300x100, entries 0..21, its outermost rows and columns entry 0.
std::string CheckPicture(const IndexedImage& picture, const std::string& file);
// The strip: 266x24; letter n drawn only in entries 22+7n..28+7n within its columns
// (from its start to the next letter's start, at most 36), beginning at its start
// and 30 to 36 pixels wide; entry 0 everywhere else.
std::string CheckStrip(const IndexedImage& strip, const std::string& file);

} // namespace morva::introc
