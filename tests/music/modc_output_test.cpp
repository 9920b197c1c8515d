// The compiler's module bytes where the format fixes them, in both layouts.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "tools/modc/mod_writer.h"
#include "tools/modc/score_parser.h"
#include "tools/modc/synth.h"

namespace morva::modc {
namespace {

constexpr const char* kTinyScore = R"(# a score small enough to check byte by byte
title "tiny tune"
instrument 1 "beep"
  wave square
  cycle 4
  length 8
  volume 40
  finetune -1
instrument 12 "hum"   # a looped one
  wave sine
  cycle 8
  length 40
  volume 64
  loop
pattern 1
  00 | C-2 01 .. F06 | --- .. 32 ... | A#1 12 .. 037 | B-3 .. .. 3FF
  63 | --- .. .. B00 | | |
order 1 1 0
pattern 0
)";

std::vector<std::uint8_t> Compile(const char* text, Layout layout) {
    const int most = layout == Layout::kThirtyOne ? kMostInstruments : kOldLayoutInstruments;
    auto parsed = ParseScore(text, most);
    if (auto* error = std::get_if<ScoreError>(&parsed)) {
        ADD_FAILURE() << error->line << ":" << error->column << ": " << error->message;
        return {};
    }
    const Score& score = std::get<Score>(parsed);
    std::vector<Sample> samples(kMostInstruments + 1);
    for (const auto& [n, in] : score.instruments)
        samples[static_cast<std::size_t>(n)] = Synthesise(in, n);
    return WriteModule(score, samples, layout);
}

std::vector<std::uint8_t> Bytes(const std::vector<std::uint8_t>& module, std::size_t at,
                                std::size_t count) {
    if (at + count > module.size()) return {};
    return {module.begin() + static_cast<long>(at), module.begin() + static_cast<long>(at + count)};
}

std::vector<std::uint8_t> Padded(std::string text, std::size_t size) {
    text.resize(size, '\0');
    return {text.begin(), text.end()};
}

constexpr std::size_t kHeader = 20; // song name
constexpr std::size_t kSampleHeader = 30;

TEST(ModcOutput, ThirtyOneInstrumentLayoutIsByteExact) {
    const auto module = Compile(kTinyScore, Layout::kThirtyOne);
    ASSERT_FALSE(module.empty());
    EXPECT_EQ(Bytes(module, 0, 20), Padded("tiny tune", 20));

    // Instrument 1: name, 4 words long, finetune -1 as a nibble, volume 40, no loop.
    std::vector<std::uint8_t> beep = Padded("beep", 22);
    for (int b : {0x00, 0x04, 0x0F, 40, 0x00, 0x00, 0x00, 0x01})
        beep.push_back(static_cast<std::uint8_t>(b));
    EXPECT_EQ(Bytes(module, kHeader, 30), beep);
    // Instrument 12: looped whole cycles from the start: 40 bytes = 20 words, loop 0..20.
    std::vector<std::uint8_t> hum = Padded("hum", 22);
    for (int b : {0x00, 20, 0x00, 64, 0x00, 0x00, 0x00, 20})
        hum.push_back(static_cast<std::uint8_t>(b));
    EXPECT_EQ(Bytes(module, kHeader + 11 * kSampleHeader, 30), hum);
    // An undefined instrument is an empty header with the one-word "no loop".
    std::vector<std::uint8_t> none(30, 0);
    none[29] = 1;
    EXPECT_EQ(Bytes(module, kHeader + 1 * kSampleHeader, 30), none);

    // Song length, restart mark, order list, tag.
    EXPECT_EQ(module[950], 3);
    EXPECT_EQ(module[951], 127);
    EXPECT_EQ(Bytes(module, 952, 4), (std::vector<std::uint8_t>{1, 1, 0, 0}));
    EXPECT_EQ(Bytes(module, 1080, 4), Padded("M.K.", 4));

    // Two patterns (0 empty, then 1); row 0 of pattern 1, four channels.
    const std::size_t row0 = 1084 + 1024;
    EXPECT_EQ(Bytes(module, 1084, 1024), std::vector<std::uint8_t>(1024, 0));
    EXPECT_EQ(Bytes(module, row0, 16),
              (std::vector<std::uint8_t>{0x01, 0xAC, 0x1F, 0x06, // C-2 = 428, sample 1, speed 6
                                         0x00, 0x00, 0x0C, 0x20, // volume 32 as effect C
                                         0x01, 0xE0, 0xC0, 0x37, // A#1 = 480, sample 12, arpeggio
                                         0x00, 0x71, 0x03, 0xFF})); // B-3 = 113, portamento
    // Row 63, channel 1: the position jump.
    EXPECT_EQ(Bytes(module, row0 + 63 * 16, 4), (std::vector<std::uint8_t>{0, 0, 0x0B, 0x00}));

    // Sample data follows the patterns, instrument by instrument: a full-scale square.
    const std::size_t data = 1084 + 2 * 1024;
    EXPECT_EQ(Bytes(module, data, 8),
              (std::vector<std::uint8_t>{0x7F, 0x7F, 0x81, 0x81, 0x7F, 0x7F, 0x81, 0x81}));
    EXPECT_EQ(module.size(), data + 8 + 40);
}

TEST(ModcOutput, FifteenInstrumentLayoutHasNoTagAndOrdersAt472) {
    const auto module = Compile(kTinyScore, Layout::kFifteen);
    ASSERT_FALSE(module.empty());
    EXPECT_EQ(Bytes(module, 0, 20), Padded("tiny tune", 20));
    EXPECT_EQ(Bytes(module, kHeader + 11 * kSampleHeader, 3), Padded("hum", 3));
    EXPECT_EQ(module[470], 3); // song length after 15 headers
    EXPECT_EQ(Bytes(module, 472, 3), (std::vector<std::uint8_t>{1, 1, 0}));
    // Patterns begin at 600; pattern 1's first cell.
    EXPECT_EQ(Bytes(module, 600 + 1024, 4), (std::vector<std::uint8_t>{0x01, 0xAC, 0x1F, 0x06}));
    EXPECT_EQ(module.size(), 600 + 2 * 1024 + 8 + 40);
}

TEST(ModcOutput, CopiedPatternKeepsCellsLeftBlankAndTakesTheOthers) {
    const auto module = Compile(R"(
instrument 1 "a"
pattern 0
  00 | C-1 01 .. ... | D-1 01 .. ... | E-1 01 .. ... | F-1 01 .. ...
pattern 1 from 0
  00 |               | ---           |               | G-1 01 .. ...
order 0 1
)",
                                Layout::kThirtyOne);
    ASSERT_FALSE(module.empty());
    const std::size_t copy = 1084 + 1024;
    EXPECT_EQ(Bytes(module, copy, 16),
              (std::vector<std::uint8_t>{0x03, 0x58, 0x10, 0,    // C-1 = 856 kept
                                         0, 0, 0, 0,             // cleared by ---
                                         0x02, 0xA6, 0x10, 0,    // E-1 = 678 kept
                                         0x02, 0x3A, 0x10, 0})); // G-1 = 570 replaces F-1
}

} // namespace
} // namespace morva::modc
