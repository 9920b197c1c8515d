#pragma once
// Pieces of the C++ sources the tools generate.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace morva::tools {

// "0x3F".
std::string HexByte(std::uint8_t value);

// The elements of an array's initialiser, perLine to a line: each line indented by
// four blanks, the elements apart by one, each followed by its comma.
template <typename Values, typename Format>
void AppendArrayRows(std::string& out, const Values& values, std::size_t perLine, Format format) {
    const std::size_t count = std::size(values);
    std::size_t i = 0;
    for (const auto& value : values) {
        out += i % perLine == 0 ? "    " : " ";
        out += format(value);
        out += ",";
        if (i % perLine == perLine - 1 || i + 1 == count) out += "\n";
        ++i;
    }
}

} // namespace morva::tools
