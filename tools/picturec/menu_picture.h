#pragma once
// The menu screen's picture: one 640x480 indexed image, checked and split into bit planes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/text_window.h"
#include "tools/common/indexed_png.h"

namespace morva::picturec {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 480;
inline constexpr int kHeaderRows = 35; // rows 0..34 hold the header art
inline constexpr int kStripRows = 60;  // the background is stored as 8 strips of 60 rows
using morva::kRowBytes;                // a plane's row: 640 pixels, 8 to a byte, bit 7 the leftmost

using tools::IndexedImage; // one palette entry per pixel, row by row

struct MenuPictures {
    // Planes 0 and 1, strip by strip: 4800 bytes of plane 0, then 4800 of plane 1.
    std::array<std::uint8_t, 76800> background{};
    // Planes 2 and 3 of rows 0..34: 2800 bytes of plane 2, then 2800 of plane 3.
    std::array<std::uint8_t, 5600> header{};
};

// Empty when the image keeps every rule the menu screen's drawing relies on;
// otherwise the first broken rule, naming the pixel and its entry.
std::string CheckMenuPicture(const IndexedImage& image);

// Splits a checked 640x480 picture into the background's and the header art's planes.
MenuPictures SplitPlanes(const IndexedImage& image);

// The text of menu_pictures.cpp defining morva::kMenuBackground and morva::kHeaderArt.
std::string PicturesSource(const MenuPictures& pictures, std::string_view sourceName);

} // namespace morva::picturec
