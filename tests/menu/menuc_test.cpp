// The menu page compiler: the real page passes; broken pages are refused with the
// line and column of the fault, and the tool then writes nothing.
#include "tools/menuc/menu_page_compiler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "menu/menu_page_data.h"
#include "tests/support/test_files.h"

namespace morva::menuc {
namespace {

// Checks the page compiler by feeding it the real page source and versions of it with one fault
// each. RealPage reads the source, and the cases either edit its split lines and Join them again
// or let Put overwrite characters in one line. CompileMenuPage then gives a page or fills in a
// Problem with line, column and text, which are compared with the expected ones. The last test
// runs the built tool on such a page and looks at its exit status, its output file and its first
// message.
std::string RealPage() {
    return testing::ReadFile(MENU_PAGE_SOURCE);
}

// Every line gets a line end, the last one too, because a source without a final line end is
// itself refused.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

// Turns UTF-8 into one element per character, so that positions count characters and not bytes.
// The first byte gives the length and the top bits, and each following byte adds six bits: C3 A9
// gives (3 << 6) | 0x29 = 0xE9. The input must be well formed, as nothing is checked here.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t v = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n; ++k)
            v = (v << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += v;
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// The reverse of Decode for characters up to U+FFFF, in one to three bytes. 0xE9 becomes C3 A9,
// and a box character such as U+2550 becomes E2 95 90.
std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Overwrites line (1-based) from character at (0-based) with text.
std::string Put(const std::string& page, int line, int at, const std::u32string& text) {
    auto lines = testing::SplitLines(page);
    std::u32string row = Decode(lines[static_cast<std::size_t>(line - 1)]);
    // As many characters go out as come in, so the row keeps its width as long as the text fits. A
    // row of another width would be refused for that and not for the fault the case is about.
    row.replace(static_cast<std::size_t>(at), text.size(), text);
    lines[static_cast<std::size_t>(line - 1)] = Encode(row);
    return Join(lines);
}

TEST(Menuc, TheRealPagePassesAndGivesTheBuiltInData) {
    Problem problem;
    const auto page = CompileMenuPage(RealPage(), problem);
    ASSERT_TRUE(page) << problem.Text("menu_page.txt");
    EXPECT_TRUE(std::equal(page->block.begin(), page->block.end(), kMenuPageBlock.begin()));
    EXPECT_TRUE(
        std::equal(page->entryTable.begin(), page->entryTable.end(), kMenuEntryTable.begin()));
    // The used entries count up in steps of 8 in table order, so the 22nd holds 168. The unused
    // ones hold -1 and are skipped.
    int next = 0;
    for (std::int16_t word : page->entryTable)
        if (word != -1) {
            EXPECT_EQ(word, 8 * next++);
        }
    EXPECT_EQ(next, 22);
}

TEST(Menuc, BrokenPagesAreRefusedWithLineAndColumn) {
    // The line and column expected here count from 1, while Put counts characters from 0: a tab
    // put at 2 is reported in column 3. The message needs to be only a part of the full text.
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> breakPage;
        int line;
        int column;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a short row",
         [](const std::string& p) {
             auto l = testing::SplitLines(p);
             l[4].pop_back();
             return Join(l);
         },
         5, 76, "a page row has 76 characters, this one 75"},
        {"a long header line",
         [](const std::string& p) {
             // Index 29 is the header line below the 29 page rows. The fault is at column 43, the
             // first character too many.
             auto l = testing::SplitLines(p);
             l[29] += " ";
             return Join(l);
         },
         30, 43, "the header line has 42 characters"},
        {"the header line missing",
         [](const std::string& p) {
             auto l = testing::SplitLines(p);
             l.pop_back();
             return Join(l);
         },
         30, 1, "the source has 29 lines"},
        {"no final line end", [](const std::string& p) { return p.substr(0, p.size() - 1); }, 30,
         43, "the last line has no line end"},
        {"a tab", [](const std::string& p) { return Put(p, 5, 2, U"\t"); }, 5, 3,
         "U+0009 (tab) is not in the font"},
        {"a double quote", [](const std::string& p) { return Put(p, 4, 3, U"\""); }, 4, 4,
         "'\"' is not in the font"},
        {"an accented letter", [](const std::string& p) { return Put(p, 4, 3, U"é"); }, 4, 4,
         "U+00E9"},
        {"a carriage return",
         [](const std::string& p) {
             // The carriage return becomes character 77 of the row. Columns count characters, so
             // the three-byte box characters before it do not push the number up.
             auto l = testing::SplitLines(p);
             l[0] += "\r";
             return Join(l);
         },
         1, 77, "carriage return"},
        {"bad UTF-8",
         [](const std::string& p) {
             // The byte is set directly, because Decode and Encode would not carry an invalid one
             // through. Only plain one-byte characters stand before it in this row, so byte 10 is
             // column 11.
             auto l = testing::SplitLines(p);
             l[3][10] = '\xFF';
             return Join(l);
         },
         4, 11, "not UTF-8"},
        {"a title one character right", [](const std::string& p) { return Put(p, 4, 2, U" Help"); },
         4, 4, "a title in the left column starts at column 3"},
        {"a right title one character left",
         [](const std::string& p) { return Put(p, 17, 39, U"Demogroups "); }, 17, 40,
         "a title in the right column starts at column 41"},
        {"a box one character too narrow",
         [](const std::string& p) { return Put(p, 3, 15, U"╝ "); }, 3, 16,
         "box bottom (as wide as the heading + 4)"},
        {"a heading in lower case", [](const std::string& p) { return Put(p, 2, 4, U"e"); }, 2, 5,
         "a heading is capitals with one blank between letters"},
        {"a heading without blanks",
         [](const std::string& p) { return Put(p, 2, 40, U"CHARTS     "); }, 2, 42,
         "a heading is capitals with one blank between letters"},
        {"a box corner missing", [](const std::string& p) { return Put(p, 9, 0, U"═"); }, 9, 1,
         "starts with a box here"},
        {"a title moved into the blank row",
         [](const std::string& p) { return Put(p, 8, 2, U"Extra"); }, 9, 1,
         "one blank row follows a section's last title"},
        {"a title missing inside a run",
         [](const std::string& p) { return Put(p, 5, 2, U"         "); }, 6, 1,
         "starts with a box here"},
        {"a box without titles",
         [](const std::string& p) { return Put(p, 27, 2, std::u32string(23, U' ')); }, 27, 3,
         "a box is followed by a title"},
        {"a box character in a title", [](const std::string& p) { return Put(p, 4, 4, U"═"); }, 4,
         5, "a box character in a title"},
        {"the right column's last title one row early",
         [](const std::string& p) { return Put(p, 25, 40, U"         "); }, 24, 41,
         "belongs in row 24 (line 25)"},
        {"text after the last section",
         [](const std::string& p) { return Put(p, 27, 40, U"Late"); }, 27, 39,
         "a section of the right column starts with a box here"},
        {"row 27 not blank", [](const std::string& p) { return Put(p, 28, 70, U"x"); }, 28, 71,
         "row 27 (line 28) is blank"},
        {"the closing line misspelt",
         [](const std::string& p) { return Put(p, 29, 27, U"D-d-that"); }, 29, 32,
         "the closing line reads"},
        {"the closing line shifted",
         [](const std::string& p) { return Put(p, 29, 26, U"D-d-dat's all, folks! "); }, 29, 27,
         "the closing line starts at column 28"},
    };
    const std::string real = RealPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Problem for each case, so that a line or column left from the case before cannot
        // pass for a result.
        Problem problem;
        EXPECT_FALSE(CompileMenuPage(c.breakPage(real), problem));
        EXPECT_EQ(problem.line, c.line) << problem.what;
        EXPECT_EQ(problem.column, c.column) << problem.what;
        EXPECT_NE(problem.what.find(c.message), std::string::npos) << problem.what;
    }
}

TEST(Menuc, TheToolWritesNothingForABrokenPage) {
    const testing::TempFolder folder("menuc");
    const auto broken = folder / "page.txt";
    const auto output = folder / "out.cpp";
    std::ofstream(broken, std::ios::binary) << Put(RealPage(), 4, 3, U"\"");
    const std::string command = std::string(MENUC_PATH) + " " + broken.string() + " " +
                                output.string() + " 2>" + (folder / "err.txt").string();
    const int status = std::system(command.c_str());
    // std::system returns a wait status, from which the exit code has to be extracted. Asking for
    // exactly 1 tells a refusal from a shell that could not find the tool, which gives 127.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_FALSE(std::filesystem::exists(output));
    std::ifstream err(folder / "err.txt");
    std::string first;
    std::getline(err, first);
    // Searching backwards from position 0 can match only at the start, so the message has to begin
    // with the file's path, line and column.
    EXPECT_EQ(first.rfind(broken.string() + ":4:4: character", 0), 0U) << first;
}

} // namespace
} // namespace morva::menuc
