#include "tests/spelling/spell_checker.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace morva::spelling {
namespace {

// The font's symbols outside ASCII that are not letters (UTF-8 spellings).
constexpr std::array<std::string_view, 18> kSymbols = {"□", "■", "↑", "↓", "→", "←", "²", "ⁿ", "½",
                                                       "¼", "█", "░", "╔", "╗", "╚", "╝", "║", "═"};

bool IsAsciiAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsUtf8Byte(char c) {
    return (static_cast<unsigned char>(c) & 0x80) != 0;
}

// Blanks a multi-byte symbol by one space, so columns stay character columns.
std::string BlankSymbols(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size();) {
        bool matched = false;
        for (const auto symbol : kSymbols) {
            if (std::string_view(line).substr(i, symbol.size()) == symbol) {
                out += ' ';
                i += symbol.size();
                matched = true;
                break;
            }
        }
        if (!matched) out += line[i++];
    }
    return out;
}

std::string Quote(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

} // namespace

std::string StripForSpelling(const std::string& line) {
    std::string text = BlankSymbols(line);
    // Tokens are runs of letters, digits, apostrophes and the letters å ä ö...
    for (size_t start = 0; start < text.size();) {
        auto inToken = [&](char c) { return IsAsciiAlnum(c) || c == '\'' || IsUtf8Byte(c); };
        if (!inToken(text[start])) {
            if (text[start] != ' ') text[start] = ' ';
            ++start;
            continue;
        }
        size_t end = start;
        bool hasDigit = false;
        while (end < text.size() && inToken(text[end]))
            hasDigit |= IsDigit(text[end++]);
        if (hasDigit) {
            for (size_t i = start; i < end; ++i) {
                if (!IsUtf8Byte(text[i]) || (static_cast<unsigned char>(text[i]) & 0xC0) == 0xC0)
                    text[i] = ' ';
                else
                    text[i] = '\x01'; // continuation byte: dropped below
            }
        }
        start = end;
    }
    std::erase(text, '\x01');
    return text;
}

void ReadWordList(const std::filesystem::path& file, WordList& into) {
    std::ifstream in(file);
    if (!in) {
        into.problems.push_back(file.string() + ": cannot be read");
        return;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        if (line.find_first_of(" \t\r") != std::string::npos) {
            into.problems.push_back(file.string() + ":" + std::to_string(number) +
                                    ": one word a line, without blanks");
            continue;
        }
        into.words.push_back(line);
    }
}

CheckResult FindUnknownWords(const std::string& aspell, const std::vector<std::string>& lines,
                             const std::vector<std::string>& accepted,
                             const std::filesystem::path& workFolder) {
    CheckResult result;
    if (aspell.empty()) {
        result.error =
            "aspell was not found when the build was configured (tools/setup.sh installs it)";
        return result;
    }
    const auto input = workFolder / "aspell-in.txt";
    const auto output = workFolder / "aspell-out.txt";
    {
        std::ofstream in(input, std::ios::binary);
        in << "!\n"; // terse mode: only unknown words are answered
        for (const auto& word : accepted)
            in << '@' << word << '\n';
        // '^' keeps a line from being read as an aspell command.
        for (const auto& line : lines)
            in << '^' << StripForSpelling(line) << '\n';
    }
    const std::string command = aspell + " -a --lang=en --encoding=utf-8 < " + Quote(input) +
                                " > " + Quote(output) + " 2>&1";
    if (std::system(command.c_str()) != 0) {
        result.error = "aspell failed: " + command;
        return result;
    }
    std::ifstream out(output);
    std::string answer;
    if (!std::getline(out, answer) || answer.rfind("@(#)", 0) != 0) {
        result.error = "aspell did not answer in pipe mode: " + answer;
        return result;
    }
    // Each input line is answered by zero or more "& word n column: ..." or
    // "# word column" lines, then an empty line.
    int lineNumber = 1;
    while (std::getline(out, answer)) {
        if (answer.empty()) {
            ++lineNumber;
            continue;
        }
        std::istringstream fields(answer);
        std::string kind, word;
        fields >> kind >> word;
        int column = 0;
        if (kind == "&") {
            int count = 0;
            fields >> count >> column;
        } else if (kind == "#") {
            fields >> column;
        } else {
            result.error = "unexpected aspell answer: " + answer;
            return result;
        }
        result.unknown.push_back({lineNumber, column, word});
    }
    if (lineNumber != static_cast<int>(lines.size()) + 1) {
        result.error = "aspell answered " + std::to_string(lineNumber - 1) + " of " +
                       std::to_string(lines.size()) + " lines";
    }
    return result;
}

} // namespace morva::spelling
