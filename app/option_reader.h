#pragma once
// The one grammar of both programs' command lines. An option is "--name" (or a short
// name such as "-h"); one that takes a value is given it as "--name VALUE" or
// "--name=VALUE" (the next argument is its value whatever it looks like). An argument
// that does not start with '-' is an operand, and so is every one after "--".
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace morva {

struct OptionSpec {
    std::string_view name; // "--name"
    bool takesValue = false;
    std::string_view shortName = {}; // another name for it ("-h"), or none
};

// One option as given, by its long name; value is empty for an option without one.
struct GivenOption {
    std::string_view name;
    std::string_view value;
};

struct GivenArguments {
    std::vector<GivenOption> options; // in the order given
    std::vector<std::string_view> operands;
};

// The arguments read by the program's options; the error names the argument (an
// option it does not know, a value missing, a value given to an option without one).
std::variant<GivenArguments, std::string> ReadArguments(std::span<const std::string_view> args,
                                                        std::span<const OptionSpec> options);

// text as a whole number from least to most; nothing for anything else ("", "2x",
// "+2", " 2", out of range).
template <typename Number>
std::optional<Number> WholeNumberIn(std::string_view text, Number least, Number most) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < least || value > most)
        return std::nullopt;
    return value;
}

} // namespace morva
