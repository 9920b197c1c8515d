#pragma once
// The scripted runner's command line: what it asks for, or a one-line reason why it
// cannot be read.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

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

// What --help prints: usage, options, script commands and exit codes.
std::string ScriptUsageText();

} // namespace morva
