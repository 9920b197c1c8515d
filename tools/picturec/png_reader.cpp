/*
 * Calls the shared PNG reader with the menu screen's size, then replaces the result of any other
 * colour type or bit depth with a failure.
 */
#include "tools/picturec/png_reader.h"

namespace morva::picturec {
namespace {

constexpr int kBitDepth = 8; // one byte a pixel, as the plane splitter reads them

} // namespace

ReadResult ReadIndexedPng(const std::string& path) {
    ReadResult result = tools::ReadIndexedPng(path, {kWidth, kHeight}, kBitDepth);
    // If the header was never read, the shared reader's own error passes through unchanged.
    if (result.headerRead &&
        (result.colourType != tools::kPaletteColourType || result.bitDepth != kBitDepth)) {
        result.ok = false;
        result.image = {};
        // The caller tests this text, not ok, to detect failure.
        result.error = "not an indexed PNG of 8 bits per pixel (colour type " +
                       std::to_string(result.colourType) + ", bit depth " +
                       std::to_string(result.bitDepth) + ")";
    }
    return result;
}

} // namespace morva::picturec
