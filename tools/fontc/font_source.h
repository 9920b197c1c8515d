#pragma once
// Writes the C++ source that defines the program's built-in font.
#include <string>
#include <string_view>

#include "tools/fontc/font_file.h"

namespace morva::fontc {

// The text of font_data.cpp defining morva::kFont and morva::kCharTable;
// sourceName is named in its first line.
std::string FontSource(const FontFile& font, std::string_view sourceName);

} // namespace morva::fontc
