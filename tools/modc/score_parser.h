#pragma once
// Reads a score (see score-format.md) into a Score, or gives the first fault with
// its line and column.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "tools/modc/score.h"

namespace morva::modc {

struct ScoreError {
    int line = 0;
    int column = 0;
    std::string message;
};

// No score is larger: 64 patterns of 64 rows of four channels take some 300 KB.
inline constexpr std::size_t kMostScoreBytes = 4 * 1024 * 1024;

// mostInstruments: 31 for the usual layout, 15 for the older one.
std::variant<Score, ScoreError> ParseScore(std::string_view text,
                                           int mostInstruments = kMostInstruments);

} // namespace morva::modc
