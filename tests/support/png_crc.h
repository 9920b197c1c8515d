#pragma once
// The CRC-32 a PNG chunk ends with, over its type and data: for tests and fuzz
// targets that make or mend PNG bytes themselves. Header only, so a fuzz target can
// use it without linking the test support library (and its main).
#include <cstdint>
#include <string_view>

namespace morva {

inline std::uint32_t PngChunkCrc(std::string_view typeAndData) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char byte : typeAndData) {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace morva
