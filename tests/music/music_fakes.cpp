/*
 * Compiles a fixed score into module bytes and writes byte vectors to disk for the tests. The
 * score text is parsed, its one instrument is synthesised, and both go to the module writer with
 * the requested layout.
 */
#include "tests/music/music_fakes.h"

#include <fstream>
#include <variant>

#include "tools/modc/score_parser.h"
#include "tools/modc/synth.h"

namespace morva::testing {

std::vector<std::uint8_t> TestModule(modc::Layout layout) {
    constexpr const char* kScore = R"(title "kit test"
instrument 1 "tone"
  wave saw
  cycle 32
  sustain 80
  length 2000
  loop
pattern 0
  00 | C-2 01 .. F06 | E-2 01 .. ... | G-2 01 .. ... | C-3 01 .. ...
  32 | D-2 01 .. ... | F-2 01 .. ... | A-2 01 .. ... | D-3 01 .. ...
order 0
)";
    const auto parsed = modc::ParseScore(kScore);
    // Throws std::bad_variant_access if kScore no longer parses, so a broken score fails the
    // calling test here.
    const auto& score = std::get<modc::Score>(parsed);
    // Slots are indexed by instrument number, hence the extra element; slot 0 stays empty.
    std::vector<modc::Sample> samples(modc::kMostInstruments + 1);
    samples[1] = modc::Synthesise(score.instruments.at(1), 1);
    return modc::WriteModule(score, samples, layout);
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

} // namespace morva::testing
