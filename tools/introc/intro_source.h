#pragma once
// The C++ source of the intro's built-in picture and title strip.
#include <string>

#include "tools/introc/indexed_png.h"

namespace morva::introc {

// Defines morva::kIntroPicture (the picture column after column from the left, each
// column from its top pixel down) and morva::kTitleStrip (the strip row after row
// from the top). Both images must have passed their checks.
std::string IntroSource(const IndexedImage& picture, const IndexedImage& strip,
                        const std::string& pictureFile, const std::string& stripFile);

} // namespace morva::introc
