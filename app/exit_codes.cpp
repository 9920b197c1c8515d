// Exit-code tables as text.
#include "app/exit_codes.h"

#include <algorithm>
#include <vector>

namespace morva {
namespace {

constexpr std::size_t kLineWidth = 78;
constexpr std::size_t kMeaningColumn = 9; // "  64     " and then the meaning

// Appends words to out, breaking before a word that would pass the line width.
void AppendWrapped(std::string& out, std::string_view words) {
    std::size_t column = kMeaningColumn;
    bool first = true;
    while (!words.empty()) {
        const std::size_t end = words.find(' ');
        const std::string_view word = words.substr(0, end);
        words = end == std::string_view::npos ? std::string_view{} : words.substr(end + 1);
        if (!first && column + 1 + word.size() > kLineWidth) {
            out += '\n';
            out.append(kMeaningColumn, ' ');
            column = kMeaningColumn;
        } else if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
    }
}

} // namespace

std::string ExitCodeSection(std::span<const ExitCodeRow> table) {
    // A reader looks a code up by its number: the program's own and a host's codes
    // are listed in one ascending run.
    std::vector<ExitCodeRow> rows(table.begin(), table.end());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ExitCodeRow& a, const ExitCodeRow& b) { return a.code < b.code; });
    std::string out = "Exit codes:\n";
    for (const ExitCodeRow& row : rows) {
        std::string code = "  " + std::to_string(row.code);
        code.resize(kMeaningColumn, ' ');
        out += code;
        AppendWrapped(out, row.meaning);
        out += '\n';
    }
    return out;
}

} // namespace morva
