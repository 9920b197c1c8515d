#include "tools/introc/indexed_png.h"

#include <algorithm>

#include "tools/introc/intro_checks.h"

namespace morva::introc {

ReadResult ReadIndexedPng(const std::string& path) {
    // Room for the larger of the two pictures; each is then checked for its own size.
    const tools::PngSize most{std::max(kPictureWidth, kStripWidth),
                              std::max(kPictureHeight, kStripHeight)};
    ReadResult result = tools::ReadIndexedPng(path, most);
    if (!result.ok) result.error = path + ": " + result.error;
    return result;
}

} // namespace morva::introc
