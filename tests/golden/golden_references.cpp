/*
 * Reduces a dump to hashes of its whole and of three adjoining parts, keeps such sets by name in a
 * text file, and describes how two hash sets or two images differ. HashDump makes the hexadecimal
 * strings that WriteHashTable puts out as words and ReadHashTable takes back unchanged, so old and
 * new hashes compare as plain strings. DifferingParts and ComparePixels only supply wording for a
 * mismatch that the caller has found.
 */
#include "tests/golden/golden_references.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace morva::testing {

namespace {

// The dump's layout: mode byte, 4 planes of 64 KiB, 768 DAC bytes, then 16 palette
// registers, overscan, map mask and read map.
constexpr std::size_t kPlanesEnd = 1 + 4 * 65536;
constexpr std::size_t kDacEnd = kPlanesEnd + 768;

// Covers the half-open range from..to, cut off at the end of the bytes, so a short dump is hashed
// as far as it goes. An empty range gives the starting value.
std::string Fnv1a(const std::string& bytes, std::size_t from, std::size_t to) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::size_t i = from; i < to && i < bytes.size(); ++i) {
        // Without the cast, a byte from 0x80 up could be sign-extended where char is signed and
        // flip the upper bits of the hash too.
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 0x100000001b3ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string Colour(const RgbImage& image, std::size_t pixel) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", image.rgb[3 * pixel],
                  image.rgb[3 * pixel + 1], image.rgb[3 * pixel + 2]);
    return text;
}

} // namespace

DumpHashes HashDump(const std::string& dump) {
    return {Fnv1a(dump, 0, dump.size()), Fnv1a(dump, 0, kPlanesEnd),
            Fnv1a(dump, kPlanesEnd, kDacEnd), Fnv1a(dump, kDacEnd, dump.size())};
}

// Looks at the three parts and not at the whole, so two equal sets also give "length"; compare
// them before calling.
std::string DifferingParts(const DumpHashes& now, const DumpHashes& reference) {
    std::string parts;
    auto add = [&parts](bool differs, const char* name) {
        if (!differs) return;
        if (!parts.empty()) parts += ", ";
        parts += name;
    };
    add(now.planes != reference.planes, "mode or planes");
    add(now.dac != reference.dac, "DAC");
    add(now.registers != reference.registers, "palette registers, overscan or maps");
    return parts.empty() ? "length" : parts;
}

HashTable ReadHashTable(const std::filesystem::path& path) {
    HashTable table;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream fields(line);
        std::string name;
        DumpHashes hashes;
        // A line with fewer than five words is dropped, and a repeated name keeps its last line.
        if (fields >> name >> hashes.whole >> hashes.planes >> hashes.dac >> hashes.registers) {
            table[name] = hashes;
        }
    }
    return table;
}

void WriteHashTable(const std::filesystem::path& path, const HashTable& table) {
    std::ofstream out(path, std::ios::binary);
    out << "# The golden frames' dumps: name, then FNV-1a 64-bit hashes of the whole dump,\n"
           "# of its mode byte and planes, of its DAC and of its registers.\n"
           "# Written by tools/golden.sh --update.\n";
    for (const auto& [name, h] : table)
        out << name << ' ' << h.whole << ' ' << h.planes << ' ' << h.dac << ' ' << h.registers
            << '\n';
}

// Both images must have the same size: the loop runs over the pixels of now and indexes reference
// with them unchecked.
PixelDifference ComparePixels(const RgbImage& now, const RgbImage& reference) {
    PixelDifference difference;
    const std::size_t pixels = now.rgb.size() / 3;
    for (std::size_t p = 0; p < pixels; ++p) {
        if (now.rgb[3 * p] == reference.rgb[3 * p] &&
            now.rgb[3 * p + 1] == reference.rgb[3 * p + 1] &&
            now.rgb[3 * p + 2] == reference.rgb[3 * p + 2]) {
            continue;
        }
        if (difference.count++ == 0) {
            // Pixels lie row by row: at width 320, pixel 645 is x 5, y 2.
            difference.x = static_cast<int>(p % static_cast<std::size_t>(now.width));
            difference.y = static_cast<int>(p / static_cast<std::size_t>(now.width));
            difference.now = Colour(now, p);
            difference.reference = Colour(reference, p);
        }
    }
    return difference;
}

} // namespace morva::testing
