// Checks a table-of-contents source against the page's layout rules and derives its
// entry table: a column has an entry exactly where a title stands, numbered in
// reading order.
#include "tools/menuc/menu_page_compiler.h"

#include <algorithm>

#include "tools/common/cp437.h"
#include "tools/common/generated_source.h"
#include "tools/common/utf8.h"

namespace morva::menuc {
namespace {

// The source's lines: the page rows, then the header line.
constexpr int kHeaderSourceLine = static_cast<int>(kMenuRows);
constexpr int kSourceLines = kHeaderSourceLine + 1;
constexpr int kColumnWidth = 38;    // characters 0..37 and 38..75
constexpr int kTitleIndent = 2;     // a title starts two characters into its column
constexpr int kLastSectionRow = 26; // rows 0..26 hold the sections
constexpr int kBlankRow = 27;
constexpr int kClosingRow = 28;
constexpr int kClosingStart = 27;
constexpr std::u32string_view kClosingLine = U"D-d-dat's all, folks!";
constexpr int kLastEntryRow[2] = {26, 24}; // the navigation holds these as constants
constexpr int kFirstEntryRow = 3;
constexpr std::uint8_t kEndBytes[kMenuEndBytes] = {0xFF, 0x00, 0x00, 0xFE};
const char* const kColumnName[2] = {"left", "right"};

using Row = std::u32string;

struct Failure {
    Problem problem;
};

[[noreturn]] void Fail(int row, int character, std::string what) {
    throw Failure{Problem{row + 1, character + 1, std::move(what)}};
}

std::string Utf8(char32_t c) {
    std::string out;
    tools::AppendUtf8(out, c);
    return out;
}

std::string Describe(char32_t c) {
    std::string code = tools::CodePointName(c);
    if (c == U'\t') return code + " (tab)";
    if (c == U'\r') return code + " (carriage return)";
    if (c < U' ') return code;
    return code + " '" + Utf8(c) + "'";
}

bool IsBoxCharacter(char32_t c) {
    return std::u32string_view(U"╔╗╚╝║═").find(c) != std::u32string_view::npos;
}

// Splits into lines, each ended by LF, and checks every character and length.
std::vector<Row> SplitRows(const std::vector<char32_t>& text) {
    std::vector<Row> rows(1);
    for (char32_t c : text) {
        if (c == U'\n')
            rows.emplace_back();
        else
            rows.back() += c;
    }
    const int lineCount = static_cast<int>(rows.size()) - 1;
    if (!rows.back().empty())
        Fail(lineCount, static_cast<int>(rows.back().size()), "the last line has no line end");
    rows.pop_back();
    if (lineCount != kSourceLines)
        Fail(std::min(lineCount, kSourceLines), 0,
             "the source has " + std::to_string(lineCount) +
                 " lines; it needs 29 page rows and the header line");
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const Row& row = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c)
            if (!tools::Cp437FromUnicode(row[static_cast<std::size_t>(c)]))
                Fail(r, c,
                     "character " + Describe(row[static_cast<std::size_t>(c)]) +
                         " is not in the font");
        const int wanted =
            r < kHeaderSourceLine ? kLineGlyphs : static_cast<int>(kMenuHeaderLength);
        if (static_cast<int>(row.size()) != wanted)
            Fail(r, std::min(static_cast<int>(row.size()), wanted),
                 std::string(r < kHeaderSourceLine ? "a page row" : "the header line") + " has " +
                     std::to_string(wanted) + " characters, this one " +
                     std::to_string(row.size()));
    }
    return rows;
}

// The first character at or after `from` (up to `to`) that is not a blank, or -1.
int FirstNonBlank(const Row& row, int from, int to) {
    for (int c = from; c < to; ++c)
        if (row[static_cast<std::size_t>(c)] != U' ') return c;
    return -1;
}

void ExpectBlank(const std::vector<Row>& rows, int r, int from, int to, const std::string& what) {
    const int c = FirstNonBlank(rows[static_cast<std::size_t>(r)], from, to);
    if (c >= 0) Fail(r, c, what);
}

struct Column {
    int index = 0; // 0 left, 1 right
    int start = 0; // its first character
    int end() const { return start + kColumnWidth; }
    std::string Name() const { return kColumnName[index]; }
};

char32_t At(const std::vector<Row>& rows, int r, int c) {
    return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

void ExpectChar(const std::vector<Row>& rows, int r, int c, char32_t wanted,
                const std::string& what) {
    if (At(rows, r, c) != wanted)
        Fail(r, c, what + ": expected '" + Utf8(wanted) + "', found " + Describe(At(rows, r, c)));
}

// A box edge row: `left`, a run of '═' as long as `inner`, `right`, blanks.
void ParseBoxEdge(const std::vector<Row>& rows, int r, const Column& col, char32_t left,
                  char32_t right, int inner, const std::string& what) {
    ExpectChar(rows, r, col.start, left, what);
    for (int k = 1; k <= inner; ++k)
        ExpectChar(rows, r, col.start + k, U'═', what + " (as wide as the heading + 4)");
    ExpectChar(rows, r, col.start + inner + 1, right, what);
    ExpectBlank(rows, r, col.start + inner + 2, col.end(),
                "only blanks may follow a box in its column");
}

// The box of three rows at row r; its width is fixed by the heading.
void ParseBox(const std::vector<Row>& rows, int r, const Column& col) {
    if (r + 2 > kLastSectionRow) Fail(r, col.start, "a box must end by row 27 (line 27)");
    const int mid = r + 1;
    ExpectChar(rows, mid, col.start, U'║', "box heading row");
    ExpectChar(rows, mid, col.start + 1, U' ', "box heading row");
    int length = 0;
    while (col.start + 2 + length < col.end() && At(rows, mid, col.start + 2 + length) != U' ' &&
           At(rows, mid, col.start + 2 + length) != U'║')
        length += 2; // a capital, then the blank that separates it from the next
    length -= 1;
    if (length < 1) Fail(mid, col.start + 2, "a box needs a heading");
    for (int k = 0; k < length; k += 2) {
        const char32_t c = At(rows, mid, col.start + 2 + k);
        if (c < U'A' || c > U'Z')
            Fail(mid, col.start + 2 + k, "a heading is capitals with one blank between letters");
        if (k + 1 < length && At(rows, mid, col.start + 3 + k) != U' ')
            Fail(mid, col.start + 3 + k, "a heading is capitals with one blank between letters");
    }
    const int inner = length + 2;
    if (col.start + inner + 2 > col.end())
        Fail(mid, col.start, "the box does not fit in its column");
    ExpectChar(rows, mid, col.start + 2 + length, U' ', "box heading row");
    ExpectChar(rows, mid, col.start + inner + 1, U'║', "box heading row");
    ExpectBlank(rows, mid, col.start + inner + 2, col.end(),
                "only blanks may follow a box in its column");
    ParseBoxEdge(rows, r, col, U'╔', U'╗', inner, "box top");
    ParseBoxEdge(rows, r + 2, col, U'╚', U'╝', inner, "box bottom");
}

bool IsBlankIn(const std::vector<Row>& rows, int r, const Column& col) {
    return FirstNonBlank(rows[static_cast<std::size_t>(r)], col.start, col.end()) < 0;
}

bool IsTitleIn(const std::vector<Row>& rows, int r, const Column& col) {
    const int first = FirstNonBlank(rows[static_cast<std::size_t>(r)], col.start, col.end());
    if (first < 0 || At(rows, r, col.start) == U'╔') return false;
    if (first != col.start + kTitleIndent)
        Fail(r, first,
             "a title in the " + col.Name() + " column starts at column " +
                 std::to_string(col.start + kTitleIndent + 1));
    for (int c = first; c < col.end(); ++c)
        if (IsBoxCharacter(At(rows, r, c))) Fail(r, c, "a box character in a title");
    return true;
}

// Walks one column's sections, rows 0..26; gives the rows that hold titles.
std::vector<int> ParseColumn(const std::vector<Row>& rows, const Column& col) {
    std::vector<int> titleRows;
    int r = 0;
    for (;;) {
        if (At(rows, r, col.start) != U'╔')
            Fail(r, col.start, "a section of the " + col.Name() + " column starts with a box here");
        ParseBox(rows, r, col);
        r += 3;
        if (r > kLastSectionRow || !IsTitleIn(rows, r, col))
            Fail(std::min(r, kLastSectionRow), col.start + kTitleIndent,
                 "a box is followed by a title");
        while (r <= kLastSectionRow && IsTitleIn(rows, r, col))
            titleRows.push_back(r++);
        if (r > kLastSectionRow) return titleRows;
        if (!IsBlankIn(rows, r, col))
            Fail(r, col.start, "one blank row follows a section's last title");
        ++r;
        if (r > kLastSectionRow) return titleRows;
        if (IsBlankIn(rows, r, col)) {
            for (; r <= kLastSectionRow; ++r)
                ExpectBlank(rows, r, col.start, col.end(),
                            "after the last section the " + col.Name() + " column stays blank");
            return titleRows;
        }
    }
}

void CheckEnd(const std::vector<Row>& rows) {
    ExpectBlank(rows, kBlankRow, 0, kLineGlyphs, "row 27 (line 28) is blank");
    const Row& closing = rows[kClosingRow];
    ExpectBlank(rows, kClosingRow, 0, kClosingStart, "the closing line starts at column 28");
    for (std::size_t k = 0; k < kClosingLine.size(); ++k)
        if (closing[kClosingStart + k] != kClosingLine[k])
            Fail(kClosingRow, kClosingStart + static_cast<int>(k),
                 "the closing line reads \"D-d-dat's all, folks!\"");
    ExpectBlank(rows, kClosingRow, kClosingStart + static_cast<int>(kClosingLine.size()),
                kLineGlyphs, "nothing follows the closing line");
}

// The navigation's rules: titles from row 3, runs four rows apart, fixed last rows.
void CheckRuns(const std::vector<int>& titleRows, const Column& col) {
    if (titleRows.front() != kFirstEntryRow)
        Fail(titleRows.front(), col.start, "the first title of a column is in row 3 (line 4)");
    for (std::size_t k = 1; k < titleRows.size(); ++k) {
        const int gap = titleRows[k] - titleRows[k - 1];
        if (gap != 1 && gap != 5)
            Fail(titleRows[k], col.start, "titles of a column follow each other 1 or 5 rows apart");
    }
    const int last = kLastEntryRow[col.index];
    if (titleRows.back() != last)
        Fail(titleRows.back(), col.start + kTitleIndent,
             "the last title of the " + col.Name() + " column belongs in row " +
                 std::to_string(last) + " (line " + std::to_string(last + 1) + ")");
}

CompiledMenuPage Compile(std::string_view utf8) {
    const auto text = tools::DecodeUtf8(utf8);
    if (text.badByte) {
        const std::size_t badAt = *text.badByte;
        const auto before = utf8.substr(0, badAt);
        const int line = static_cast<int>(std::count(before.begin(), before.end(), '\n'));
        const auto lineStart = before.rfind('\n');
        Fail(line,
             static_cast<int>(badAt - (lineStart == std::string_view::npos ? 0 : lineStart + 1)),
             "not UTF-8 (at byte " + std::to_string(badAt) + ")");
    }
    const std::vector<Row> rows = SplitRows(text.codePoints);
    CheckEnd(rows);
    const Column columns[2] = {{0, 0}, {1, kColumnWidth}};
    bool isTitle[kMenuRows][2] = {};
    for (const Column& col : columns) {
        const std::vector<int> titleRows = ParseColumn(rows, col);
        CheckRuns(titleRows, col);
        for (int r : titleRows)
            isTitle[r][col.index] = true;
    }

    CompiledMenuPage page;
    std::size_t at = 0;
    for (const Row& row : rows)
        for (char32_t c : row)
            page.block[at++] = *tools::Cp437FromUnicode(c);
    for (std::uint8_t b : kEndBytes)
        page.block[at++] = b;
    int entries = 0;
    for (int r = 0; r < kHeaderSourceLine; ++r)
        for (int side = 0; side < 2; ++side)
            page.entryTable[static_cast<std::size_t>(2 * r + side)] =
                isTitle[r][side] ? static_cast<std::int16_t>(kArticleEntryBytes * entries++)
                                 : std::int16_t{-1};
    if (entries != static_cast<int>(kArticleCount))
        Fail(kLastSectionRow, 0,
             "the page has " + std::to_string(entries) + " titles; the directory has 22 articles");
    return page;
}

} // namespace

std::string Problem::Text(std::string_view file) const {
    return std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
           what;
}

std::optional<CompiledMenuPage> CompileMenuPage(std::string_view utf8, Problem& problem) {
    try {
        return Compile(utf8);
    } catch (const Failure& failure) {
        problem = failure.problem;
        return std::nullopt;
    }
}

std::string MenuPageSource(const CompiledMenuPage& page, std::string_view from) {
    std::string out = "// Generated by menuc from " + std::string(from) + "; do not edit.\n";
    out += "#include \"menu/menu_page_data.h\"\n\nnamespace morva {\n\n";
    out += "// The 29 page rows, the header line and the end bytes, in CP437.\n";
    const auto decimal = [](auto value) { return std::to_string(value); };
    out += "const std::array<std::uint8_t, kMenuBlockSize> kMenuPageBlock = {\n";
    tools::AppendArrayRows(out, page.block, 16, decimal);
    out +=
        "};\n\n// Per page row: the left column's directory offset, then the right's; -1 none.\n";
    out += "const std::array<std::int16_t, kMenuEntryWords> kMenuEntryTable = {\n";
    tools::AppendArrayRows(out, page.entryTable, 2, decimal);
    out += "};\n\n} // namespace morva\n";
    return out;
}

} // namespace morva::menuc
