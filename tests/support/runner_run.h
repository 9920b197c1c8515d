#pragma once
// The scripted runner of this build (morva2-script), run as a user runs it: in a
// folder, with arguments, its standard output and error kept.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace morva::testing {

struct RunnerRun {
    int code = -1;      // the exit code; -1 if it did not exit by itself
    std::string output; // standard output, byte for byte
    std::string errors; // standard error
};

// Runs the runner in `folder` with `arguments`, each passed as one word. Its standard
// output and error are also left in `logs` (default: the folder) as stdout.txt and
// stderr.txt, to be looked at after a failure.
RunnerRun RunRunner(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                    const std::filesystem::path& logs = {});

// The words of a line of options, split at spaces ("--trace t.jsonl").
std::vector<std::string> Words(std::string_view line);

} // namespace morva::testing
