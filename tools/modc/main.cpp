// modc: compiles a score into a 4-channel ProTracker module.
//   modc [--fifteen] SCORE MODULE
// On a fault in the score it names the file, line and column and writes nothing.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_access.h"

#include "tools/modc/mod_writer.h"
#include "tools/modc/score_parser.h"
#include "tools/modc/synth.h"

int main(int argc, char** argv) try {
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
    const std::filesystem::path inputs[] = {files[0]};
    if (const auto refused = morva::OutputOntoInput(files[1], inputs)) {
        std::fprintf(stderr, "modc: %s\n", refused->c_str());
        return 1;
    }
    std::string problem;
    const auto text = morva::ReadWholeFile(files[0], kMostScoreBytes, problem);
    if (!text) {
        std::fprintf(stderr, "modc: %s: %s\n", files[0].c_str(), problem.c_str());
        return 1;
    }
    const int most = layout == Layout::kThirtyOne ? kMostInstruments : kOldLayoutInstruments;
    auto parsed = ParseScore(*text, most);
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
    // A failed write leaves the module that was there before as it was.
    const std::string_view module(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!morva::WriteFileSafely(files[1], module, problem)) {
        std::fprintf(stderr, "modc: %s\n", problem.c_str());
        return 1;
    }
    return 0;
} catch (const std::exception& error) {
    // Out of memory, or a folder the system refused: a line saying so, and failure.
    std::fprintf(stderr, "modc: %s\n", error.what());
    return 1;
}
