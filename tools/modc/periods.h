#pragma once
// ProTracker's period table at finetune 0 for its three octaves, C-1 to B-3.
#include <array>
#include <optional>
#include <string_view>

namespace morva::modc {

inline constexpr std::array<int, 36> kPeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, // octave 1
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226, // octave 2
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113, // octave 3
};

// The period of a note written "C-2", "F#1", ...; nothing for any other text.
inline std::optional<int> PeriodOf(std::string_view note) {
    static constexpr std::array<std::string_view, 12> kNames = {"C-", "C#", "D-", "D#", "E-", "F-",
                                                                "F#", "G-", "G#", "A-", "A#", "B-"};
    if (note.size() != 3 || note[2] < '1' || note[2] > '3') return std::nullopt;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (note.substr(0, 2) == kNames[i]) {
            return kPeriods[static_cast<std::size_t>(note[2] - '1') * 12 + i];
        }
    }
    return std::nullopt;
}

} // namespace morva::modc
