// modc: compiles a score into a 4-channel ProTracker module.
//   modc [--fifteen] SCORE MODULE
// On a fault in the score it names the file, line and column and writes nothing.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/modc/mod_writer.h"
#include "tools/modc/score_parser.h"
#include "tools/modc/synth.h"

int main(int argc, char** argv) {
    using namespace morva::modc;
    std::vector<std::string> files;
    Layout layout = Layout::kThirtyOne;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fifteen") {
            layout = Layout::kFifteen;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: modc [--fifteen] SCORE MODULE\n");
        return 64;
    }
    std::ifstream input(files[0], std::ios::binary);
    if (!input) {
        std::fprintf(stderr, "modc: cannot read %s\n", files[0].c_str());
        return 1;
    }
    std::stringstream text;
    text << input.rdbuf();
    const int most = layout == Layout::kThirtyOne ? kMostInstruments : kOldLayoutInstruments;
    auto parsed = ParseScore(text.str(), most);
    if (const auto* error = std::get_if<ScoreError>(&parsed)) {
        std::fprintf(stderr, "%s:%d:%d: error: %s\n", files[0].c_str(), error->line, error->column,
                     error->message.c_str());
        return 1;
    }
    const Score& score = std::get<Score>(parsed);
    std::vector<Sample> samples(kMostInstruments + 1);
    for (const auto& [number, instrument] : score.instruments) {
        samples[static_cast<std::size_t>(number)] = Synthesise(instrument, number);
    }
    const auto bytes = WriteModule(score, samples, layout);
    std::ofstream output(files[1], std::ios::binary);
    output.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    output.close();
    if (!output) {
        std::fprintf(stderr, "modc: cannot write %s\n", files[1].c_str());
        std::remove(files[1].c_str());
        return 1;
    }
    return 0;
}
