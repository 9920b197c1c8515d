// The scripted runner's script parser over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/script/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)morva::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
