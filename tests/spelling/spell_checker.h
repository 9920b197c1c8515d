#pragma once
// Spell-checks article sources with aspell, accepting the words of the
// magazine's own word lists (handles, groups, places, scene words).
#include <filesystem>
#include <string>
#include <vector>

namespace morva::spelling {

struct UnknownWord {
    int line = 0;   // 1-based line of the article source
    int column = 0; // 1-based column, counted in characters
    std::string word;
};

struct WordList {
    std::vector<std::string> words;
    std::vector<std::string> problems; // "file:line: what is wrong"
};

// Blanks what is not prose, keeping the character columns: the box and symbol
// glyphs, ASCII punctuation other than the apostrophe, and every token that
// holds a digit ("286", "386SX", "15th").
std::string StripForSpelling(const std::string& line);

// One word a line; blank lines and lines starting with '#' are skipped. A line
// holding a blank inside its word is reported as a problem.
void ReadWordList(const std::filesystem::path& file, WordList& into);

struct CheckResult {
    std::vector<UnknownWord> unknown;
    std::string error; // set when aspell could not be run or answered oddly
};

// Runs one aspell process in pipe mode over the lines, with the accepted
// words added to its session dictionary.
CheckResult FindUnknownWords(const std::string& aspell, const std::vector<std::string>& lines,
                             const std::vector<std::string>& accepted,
                             const std::filesystem::path& workFolder);

} // namespace morva::spelling
