#pragma once
// A score as the module compiler holds it: instruments with their synthesis, 64-row
// patterns of four channels, and the order in which the patterns play.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace morva::modc {

inline constexpr int kChannels = 4;
inline constexpr int kRows = 64;
inline constexpr int kMostInstruments = 31;
inline constexpr int kOldLayoutInstruments = 15;
inline constexpr int kMostPatterns = 64;
inline constexpr int kMostOrders = 128;
inline constexpr int kLongestSample = 131'070; // 65,535 words less one, in bytes

enum class Wave { kSine, kSquare, kSaw, kTriangle, kNoise };

struct Instrument {
    std::string name;
    Wave wave = Wave::kSine;
    int duty = 50;  // square: percent of the cycle spent high
    int cycle = 32; // samples per waveform cycle (sounds near C when played as C-2)
    std::optional<std::array<double, 2>> sweep; // start and end frequency in Hz (drums)
    int length = 2048;                          // sample bytes
    double attackMs = 0;
    double decayMs = 0;
    int sustain = 100;    // percent of the peak held after the decay
    double releaseMs = 0; // fade at the end of an unlooped sample
    std::optional<double> lowpassHz;
    int amplitude = 100; // percent of full scale
    int volume = 64;     // default volume, 0..64
    int finetune = 0;    // -8..7
    bool loop = false;   // repeat the sustained part
};

struct Cell {
    int period = 0;     // 0: no note
    int instrument = 0; // 0: none
    int effect = 0;
    int parameter = 0;
};

using Row = std::array<Cell, kChannels>;
using Pattern = std::array<Row, kRows>;

struct Score {
    std::string title;
    std::map<int, Instrument> instruments; // by number, 1..31
    std::map<int, Pattern> patterns;       // by number, 0..63
    std::vector<int> order;
};

// A sample as the module stores it.
struct Sample {
    std::vector<std::int8_t> data;
    int loopStart = 0;  // bytes
    int loopLength = 0; // bytes; 0 means no loop
};

} // namespace morva::modc
