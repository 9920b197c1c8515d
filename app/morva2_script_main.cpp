// morva2-script: runs the magazine headless from a script.
//   morva2-script [--trace FILE] [--shots DIR] [--fail-alloc N] [--wav FILE]
//                 [--max-frames N] SCRIPT
// Every output is checked: a write that fails ends the run with code 5 and a line
// naming the file, and no output may land on one of the run's inputs.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/data_folders.h"
#include "app/exit_codes.h"
#include "app/script_arguments.h"
#include "flow/magazine_files.h"
#include "flow/program_run.h"
#include "flow/trace_probe.h"
#include "platform/files/file_access.h"
#include "platform/music/wav_recorder.h"
#include "platform/music/xmp_kit.h"
#include "platform/pc/assembled_pc.h"
#include "platform/pc/dos_files.h"
#include "platform/script/script_host.h"
#include "platform/script/stdio_stream.h"

namespace {

using namespace morva;
namespace fs = std::filesystem;

// A script is a few hundred lines; a megabyte is far more than any.
constexpr std::size_t kMostScriptBytes = 1024 * 1024;

// One line on standard error, its control bytes shown as WarnLine shows them.
void Say(const std::string& line) {
    WarnLine("morva2-script: " + line);
}

int Usage(const std::string& problem) {
    Say(problem + " (morva2-script --help lists the options)");
    return kExitBadCommandLine;
}

// The files the run reads: no output may take the place of one of them.
std::vector<fs::path> Inputs(const std::string& script, const fs::path& folder) {
    std::vector<fs::path> inputs{script};
    for (const std::string_view name : {kDataFileName, kModuleName})
        if (auto file = FindDosFile(folder, name)) inputs.push_back(std::move(*file));
    return inputs;
}

// The line for an output that would land on an input or on another output.
std::optional<std::string> Refused(const std::optional<std::string>& output,
                                   const std::vector<fs::path>& inputs,
                                   const std::vector<fs::path>& outputs) {
    if (!output) return std::nullopt;
    if (auto onInput = OutputOntoInput(*output, inputs)) return onInput;
    return OutputOntoInput(*output, outputs, "output");
}

// The trace, written through a temporary and put in place at the end.
struct TraceOutput {
    PendingFile file;
    std::unique_ptr<StdioBuffer> buffer;
    std::unique_ptr<std::ostream> stream;

    bool Open(const std::string& path, std::string& error) {
        if (!file.Create(path, error)) return false;
        buffer = std::make_unique<StdioBuffer>(file.Stream());
        stream = std::make_unique<std::ostream>(buffer.get());
        return true;
    }
    bool Failed() const { return buffer && buffer->Failure() != 0; }
    bool Close(std::string& error) {
        if (!buffer) return true;
        if (Failed()) {
            error = file.Target().string() + ": write failed (" + std::strerror(buffer->Failure()) +
                    ")";
            return false;
        }
        return file.Finish(error) && file.Publish(error);
    }
};

// Standard output, the console, is written as the program goes; its last bytes and
// any failure show when it is flushed.
bool FlushConsole(std::string& error) {
    errno = 0;
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return true;
    error = std::string("standard output: write failed") +
            (errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : "");
    return false;
}

int Run(const ScriptArguments& args) {
    std::string problem;
    const auto text = ReadWholeFile(args.script, kMostScriptBytes, problem);
    if (!text) {
        Say(args.script + ": " + problem);
        return kExitBadCommandLine;
    }
    ParsedScript script = ParseScript(*text);
    if (!script.error.empty()) {
        Say(args.script + ": " + script.error);
        return kExitBadScript;
    }

    // The files come from the first folder that has the data file, as for morva2.
    const auto folders = LookInFolders();
    const auto found = FirstFolderWith(folders, kDataFileName);
    const fs::path folder = found.value_or(folders.front());
    const std::vector<fs::path> inputs = Inputs(args.script, folder);
    std::vector<fs::path> outputs;
    if (const auto refused = Refused(args.trace, inputs, outputs)) {
        Say(*refused);
        return kExitBadCommandLine;
    }
    if (args.trace) outputs.emplace_back(*args.trace);
    if (const auto refused = Refused(args.wav, inputs, outputs)) {
        Say(*refused);
        return kExitBadCommandLine;
    }
    if (args.wav) outputs.emplace_back(*args.wav);

    std::error_code ec;
    fs::create_directories(args.shots, ec);
    if (ec || !fs::is_directory(args.shots)) {
        Say("cannot make the shots folder " + args.shots + (ec ? ": " + ec.message() : ""));
        return kRunnerWriteFailed;
    }
    TraceOutput trace;
    if (args.trace && !trace.Open(*args.trace, problem)) {
        Say(problem);
        return kRunnerWriteFailed;
    }

    DiscardingOutput discard;
    std::unique_ptr<WavRecorder> recorder;
    if (args.wav) recorder = std::make_unique<WavRecorder>(*args.wav);
    AudioOutput& output = recorder ? static_cast<AudioOutput&>(*recorder) : discard;

    ScriptHostOptions options;
    options.shotsDir = args.shots;
    options.maxFrames = args.maxFrames;
    options.inputs = inputs;
    options.outputs = outputs;
    // A trace that can no longer be written ends the run at the next frame.
    options.onFrame = [&recorder, &trace](double seconds) {
        if (trace.Failed()) throw ProgramExit{kRunnerWriteFailed};
        if (recorder) recorder->Advance(seconds);
    };
    AssembledPc<ScriptHost, XmpKit> machine(
        {folder, args.failAlloc}, [&] { return XmpKit(folder, output); },
        [&](KeyboardBuffer& keys, const VgaAdapter& adapter) {
            return ScriptHost(std::move(script), keys, adapter, options);
        });
    if (args.trace) machine.pc.GetTrace().SetOutput(trace.stream.get());
    const int code = RunProgramToExit(machine.pc, [&](const Magazine& magazine) {
        machine.pc.SetProbe([&magazine] { return ProbeMagazine(magazine); });
        machine.host.Begin();
    });
    if (code == kExitDataFileMissing)
        for (const std::string& said :
             CannotOpenLines(kDataFileName, folders, found, "morva2-script"))
            WarnLine(said);

    // Every output is finished, each failure said with its file.
    bool written = true;
    if (!trace.Close(problem)) {
        Say(problem);
        written = false;
    }
    if (recorder && !recorder->Finish(problem)) {
        Say(problem);
        written = false;
    }
    if (!FlushConsole(problem)) {
        Say(problem);
        written = false;
    }
    return written ? code : kRunnerWriteFailed;
}

} // namespace

// What can escape main is std::bad_alloc, or a std::filesystem_error from the folder
// lookup; std::terminate then names it on standard error and ends the program with
// SIGABRT, never with a code that the exit table gives another meaning.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const auto parsed = ParseScriptArguments(arguments);
    if (const auto* error = std::get_if<std::string>(&parsed)) return Usage(*error);
    const ScriptArguments& args = std::get<ScriptArguments>(parsed);
    if (args.help || args.version) {
        std::string error;
        if (args.help)
            std::fputs(ScriptUsageText(LookInFolders()).c_str(), stdout);
        else
            std::printf("morva2-script %s\n", MORVA_VERSION);
        if (FlushConsole(error)) return kExitNormal;
        Say(error);
        return kRunnerWriteFailed;
    }
    return Run(args);
}
