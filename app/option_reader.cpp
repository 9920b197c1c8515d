#include "app/option_reader.h"

#include <algorithm>

namespace morva {
namespace {

const OptionSpec* Find(std::span<const OptionSpec> options, std::string_view name) {
    const auto it = std::find_if(options.begin(), options.end(), [name](const OptionSpec& o) {
        return o.name == name || (!o.shortName.empty() && o.shortName == name);
    });
    return it == options.end() ? nullptr : &*it;
}

} // namespace

std::variant<GivenArguments, std::string> ReadArguments(std::span<const std::string_view> args,
                                                        std::span<const OptionSpec> options) {
    GivenArguments given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            given.operands.insert(given.operands.end(), args.begin() + static_cast<long>(i) + 1,
                                  args.end());
            break;
        }
        if (!arg.starts_with("-")) {
            given.operands.push_back(arg);
            continue;
        }
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
        const std::string_view name = arg.substr(0, equals);
        const OptionSpec* option = Find(options, name);
        if (!option) return "unknown option '" + std::string(name) + "'";
        if (!option->takesValue) {
            if (equals != std::string_view::npos)
                return std::string(option->name) + " takes no value";
            given.options.push_back({option->name, {}});
        } else if (equals != std::string_view::npos) {
            given.options.push_back({option->name, arg.substr(equals + 1)});
        } else if (i + 1 < args.size()) {
            given.options.push_back({option->name, args[++i]});
        } else {
            return std::string(option->name) + " needs a value";
        }
    }
    return given;
}

} // namespace morva
