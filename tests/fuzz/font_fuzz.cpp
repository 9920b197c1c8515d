// fontc's font source parser over arbitrary text; a font it takes is written as C++.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/fontc/font_file.h"
#include "tools/fontc/font_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = morva::fontc::ParseFontFile(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    if (parsed.font) (void)morva::fontc::FontSource(*parsed.font, "fuzz.txt");
    return 0;
}
