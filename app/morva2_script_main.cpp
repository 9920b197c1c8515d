// morva2-script: runs the magazine headless from a script.
//   morva2-script [--trace FILE] [--shots DIR] [--fail-alloc N] [--wav FILE]
//                 [--max-frames N] SCRIPT
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/exit_codes.h"
#include "flow/program_run.h"
#include "flow/trace_probe.h"
#include "platform/emulated_pc.h"
#include "platform/music/wav_recorder.h"
#include "platform/music/xmp_kit.h"
#include "platform/script/script_host.h"

namespace {

struct Arguments {
    std::optional<std::string> trace;
    std::string shots = ".";
    int failAlloc = 0;
    std::optional<std::string> wav;
    std::uint64_t maxFrames = 200'000;
    std::string script;
};

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "morva2-script: %s\nusage: morva2-script [--trace FILE] [--shots DIR] "
                 "[--fail-alloc N] [--wav FILE] [--max-frames N] SCRIPT\n",
                 problem.c_str());
    return morva::kExitBadCommandLine;
}

template <typename Number> bool ParseNumber(const std::string& text, Number& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::optional<Arguments> Parse(int argc, char** argv, std::string& problem) {
    Arguments args;
    bool haveScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--trace" && hasValue) {
            args.trace = argv[++i];
        } else if (arg == "--shots" && hasValue) {
            args.shots = argv[++i];
        } else if (arg == "--wav" && hasValue) {
            args.wav = argv[++i];
        } else if (arg == "--fail-alloc" && hasValue) {
            if (!ParseNumber(argv[++i], args.failAlloc) || args.failAlloc < 1) {
                problem = "--fail-alloc needs a number from 1";
                return std::nullopt;
            }
        } else if (arg == "--max-frames" && hasValue) {
            if (!ParseNumber(argv[++i], args.maxFrames)) {
                problem = "--max-frames needs a whole number";
                return std::nullopt;
            }
        } else if (!arg.starts_with("--") && !haveScript) {
            args.script = arg;
            haveScript = true;
        } else {
            problem = "unexpected argument '" + arg + "'";
            return std::nullopt;
        }
    }
    if (!haveScript) {
        problem = "no script given";
        return std::nullopt;
    }
    return args;
}

} // namespace

int main(int argc, char** argv) {
    using namespace morva;
    std::string problem;
    const auto args = Parse(argc, argv, problem);
    if (!args) return Usage(problem);

    std::ifstream scriptFile(args->script, std::ios::binary);
    if (!scriptFile) return Usage("cannot read script " + args->script);
    std::stringstream text;
    text << scriptFile.rdbuf();
    ParsedScript script = ParseScript(text.str());
    if (!script.error.empty()) {
        std::fprintf(stderr, "morva2-script: %s: %s\n", args->script.c_str(), script.error.c_str());
        return kExitBadScript;
    }

    std::ofstream traceFile;
    if (args->trace) {
        traceFile.open(*args->trace, std::ios::binary);
        if (!traceFile) return Usage("cannot create trace " + *args->trace);
    }
    std::error_code ec;
    std::filesystem::create_directories(args->shots, ec);
    if (ec || !std::filesystem::is_directory(args->shots)) {
        std::fprintf(stderr, "morva2-script: cannot make the shots folder %s%s%s\n",
                     args->shots.c_str(), ec ? ": " : "", ec ? ec.message().c_str() : "");
        return kRunnerWriteFailed;
    }

    const std::filesystem::path folder = std::filesystem::current_path();
    VgaAdapter adapter;
    KeyboardBuffer keys;
    DosMemory memory(args->failAlloc);
    DosFiles files(folder);
    DiscardingOutput discard;
    std::unique_ptr<WavRecorder> recorder;
    if (args->wav) recorder = std::make_unique<WavRecorder>(*args->wav);
    AudioOutput& output = recorder ? static_cast<AudioOutput&>(*recorder) : discard;
    XmpKit kit(folder, output);

    ScriptHostOptions options;
    options.shotsDir = args->shots;
    options.maxFrames = args->maxFrames;
    if (recorder) options.onFrame = [&recorder](double seconds) { recorder->Advance(seconds); };
    ScriptHost host(std::move(script), keys, adapter, options);

    EmulatedPc pc({adapter, keys, memory, files, kit, host});
    if (args->trace) pc.GetTrace().SetOutput(&traceFile);
    const int code = RunProgramToExit(pc, [&](const Magazine& magazine) {
        pc.SetProbe([&magazine] { return ProbeMagazine(magazine); });
        host.Begin();
    });
    traceFile.flush();
    if (recorder) {
        std::string error;
        if (!recorder->Finish(error)) {
            std::fprintf(stderr, "morva2-script: %s\n", error.c_str());
        }
    }
    return code;
}
