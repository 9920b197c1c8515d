#pragma once
// The golden frames' references: a hash of every dump, kept in one text file, and
// the shots of the same moments as PNGs.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_png.h"

namespace morva::testing {

// The hashes of one dump: the whole file, and its parts to say where it differs.
struct DumpHashes {
    std::string whole;
    std::string planes;    // mode byte and the 4 planes
    std::string dac;       // 768 DAC bytes
    std::string registers; // palette registers, overscan, map mask, read map
    bool operator==(const DumpHashes&) const = default;
};

// Hashes the dump's bytes (FNV-1a, 64 bits: any one changed byte changes the hash).
DumpHashes HashDump(const std::string& dump);

// The parts of `now` that differ from `reference`, as words ("planes, DAC").
std::string DifferingParts(const DumpHashes& now, const DumpHashes& reference);

// Name (run/NAME.vga) to hashes; a missing file reads as no references.
using HashTable = std::map<std::string, DumpHashes>;
HashTable ReadHashTable(const std::filesystem::path& path);
void WriteHashTable(const std::filesystem::path& path, const HashTable& table);

// How two shots differ, for the message: the pixel count and the first one.
struct PixelDifference {
    std::size_t count = 0;
    int x = -1;
    int y = -1;
    std::string now;       // "#RRGGBB"
    std::string reference; // "#RRGGBB"
};
PixelDifference ComparePixels(const RgbImage& now, const RgbImage& reference);

} // namespace morva::testing
