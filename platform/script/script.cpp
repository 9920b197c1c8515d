#include "platform/script/script.h"

#include <charconv>

#include "platform/pc/key_codes.h"

namespace morva {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// Shots and dumps land inside the shots folder and nowhere else: a name with a
// folder part, or one that names a folder itself, is refused.
bool IsPlainFileName(std::string_view name) {
    return name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string Describe(int number, std::string_view what) {
    return "line " + std::to_string(number) + ": " + std::string(what);
}

bool ParseLine(std::string_view raw, int number, ParsedScript& out) {
    const std::string_view line = raw;
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') return true;
    const std::size_t space = trimmed.find_first_of(" \t");
    const std::string_view word = trimmed.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : Trim(trimmed.substr(space + 1));

    if (word == "type") {
        // Everything after the single separating space, spaces included.
        const std::size_t start = line.find("type") + 5;
        const std::string_view text = start <= line.size() ? line.substr(start) : "";
        TypeKeys keys;
        for (char c : text) {
            auto key = KeystrokeForCharacter(c);
            if (!key) {
                out.error = Describe(number, std::string("no key types '") + c + "'");
                return false;
            }
            keys.keys.push_back(*key);
        }
        out.lines.push_back({number, keys});
    } else if (word == "key") {
        auto key = KeystrokeForName(rest);
        if (!key) {
            out.error = Describe(number, "unknown key name '" + std::string(rest) + "'");
            return false;
        }
        out.lines.push_back({number, TypeKeys{{*key}}});
    } else if (word == "frames") {
        std::uint64_t count = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), count);
        if (ec != std::errc() || end != rest.data() + rest.size() || rest.empty()) {
            out.error = Describe(number, "frames needs a whole number");
            return false;
        }
        out.lines.push_back({number, WaitFrames{count}});
    } else if (word == "idle" && rest.empty()) {
        out.lines.push_back({number, WaitIdle{}});
    } else if ((word == "shot" || word == "dump") && !rest.empty()) {
        if (!IsPlainFileName(rest)) {
            out.error =
                Describe(number, std::string(word) + " needs a file name without a folder: '" +
                                     std::string(rest) + "'");
            return false;
        }
        if (word == "shot") {
            out.lines.push_back({number, TakeShot{std::string(rest)}});
        } else {
            out.lines.push_back({number, TakeDump{std::string(rest)}});
        }
    } else {
        out.error = Describe(number, "unknown command '" + std::string(trimmed) + "'");
        return false;
    }
    return true;
}

} // namespace

ParsedScript ParseScript(std::string_view text) {
    ParsedScript out;
    int number = 0;
    while (!text.empty()) {
        ++number;
        // A line ends at LF, CR LF or a CR alone.
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        if (!ParseLine(line, number, out)) return out;
        if (end == std::string_view::npos) break;
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return out;
}

} // namespace morva
