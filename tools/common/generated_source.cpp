/*
 * Formats a byte as two uppercase digits, so 10 gives 0x0A.
 */
#include "tools/common/generated_source.h"

#include <cstdio>

namespace morva::tools {

std::string HexByte(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

} // namespace morva::tools
