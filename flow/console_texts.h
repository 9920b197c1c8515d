#pragma once
// The texts the program prints on the DOS console, as the bytes that go out.
#include <string_view>

namespace morva {

extern const std::string_view kStartupNotice;
extern const std::string_view kOutOfMemoryMessage;
extern const std::string_view kModuleMissingMessage;
extern const std::string_view kDataFileMessage;

} // namespace morva
