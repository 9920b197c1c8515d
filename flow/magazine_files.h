#pragma once
// The names of the magazine's two files, as the program opens them through DOS and
// as the programs look for them in their folders.
#include <string_view>

namespace morva {

inline constexpr std::string_view kDataFileName = "MORVA002.DAT"; // articles and menu page
inline constexpr std::string_view kModuleName = "morva2.mod";     // the music

} // namespace morva
