#pragma once
// The scripted runner's command line: what it asks for, or a one-line reason why it
// cannot be read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace morva {

struct ScriptArguments {
    bool help = false;
    bool version = false;
    std::optional<std::string> trace;
    std::string shots = ".";
    int failAlloc = 0;
    std::optional<std::string> wav;
    std::uint64_t maxFrames = 200'000;
    std::string script;
};

// args: the arguments after the program's name. The error names the argument.
std::variant<ScriptArguments, std::string>
ParseScriptArguments(std::span<const std::string_view> args);

// What --help prints: usage, options, script commands, the folders the runner looks
// in for its files (as DataFolders gives them) and exit codes.
std::string ScriptUsageText(const std::vector<std::filesystem::path>& dataFolders);

} // namespace morva
