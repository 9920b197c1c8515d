#include "tests/support/runner_run.h"

#include <algorithm>
#include <cstdlib>

#include "tests/support/test_files.h"

namespace morva::testing {

namespace {

// One word for the shell, whatever it holds.
std::string Quoted(std::string_view word) {
    std::string quoted = "'";
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

RunnerRun RunRunner(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                    const std::filesystem::path& logs) {
    const std::filesystem::path logFolder = logs.empty() ? folder : logs;
    std::filesystem::create_directories(logFolder);
    std::string command = "cd " + Quoted(folder.string()) + " && " + Quoted(MORVA_RUNNER_PATH);
    for (const std::string& argument : arguments)
        command += " " + Quoted(argument);
    command += " >" + Quoted((logFolder / "stdout.txt").string()) + " 2>" +
               Quoted((logFolder / "stderr.txt").string());
    RunnerRun run;
    run.code = RunCommand(command);
    run.output = ReadFile(logFolder / "stdout.txt");
    run.errors = ReadFile(logFolder / "stderr.txt");
    return run;
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) words.emplace_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

} // namespace morva::testing
