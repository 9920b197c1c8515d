// The tools' indexed PNG reader over arbitrary bytes, as picturec (8 bits, 640x480)
// and introc (any depth, its pictures' sizes) read it, and their checks on what it
// takes. Each chunk's CRC is put right first, or libpng would refuse nearly every
// change the fuzzer makes before reaching the code behind it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/support/png_crc.h"
#include "tools/common/indexed_png.h"
#include "tools/introc/intro_checks.h"
#include "tools/picturec/menu_picture.h"

namespace {

std::uint32_t BigEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// The chunks after the signature, each with the CRC its type and data call for.
std::string WithRightCrcs(std::string bytes) {
    std::size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = BigEndianAt(bytes, at);
        if (length > bytes.size() - at - 12) break;
        const std::uint32_t crc =
            morva::PngChunkCrc(std::string_view(bytes).substr(at + 4, length + 4));
        for (std::size_t i = 0; i < 4; ++i)
            bytes[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return bytes;
}

void Read(std::string_view bytes) {
    using namespace morva;
    const auto menu = tools::DecodeIndexedPng(bytes, {picturec::kWidth, picturec::kHeight}, 8);
    if (menu.ok && picturec::CheckMenuPicture(menu.image).empty())
        (void)picturec::SplitPlanes(menu.image);
    const tools::PngSize introMost{std::max(introc::kPictureWidth, introc::kStripWidth),
                                   std::max(introc::kPictureHeight, introc::kStripHeight)};
    const auto intro = tools::DecodeIndexedPng(bytes, introMost);
    if (intro.ok) {
        (void)introc::CheckPicture(intro.image, "fuzz.png");
        (void)introc::CheckStrip(intro.image, "fuzz.png");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Read(WithRightCrcs(bytes));
    return 0;
}
