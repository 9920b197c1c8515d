#pragma once
// A machine with a data file of known lines, the reader's blocks and the article
// chosen, for the loading and scrolling tests.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "articles/article_choice.h"
#include "articles/reader_state.h"
#include "screen/glyph_lines.h"
#include "screen/screen_state.h"
#include "tests/support/test_files.h"
#include "tests/support/test_machine.h"

namespace morva::testing {

// Line n of fixture article a: three glyphs naming the article and the line, so that
// every line of the file differs from every other.
std::vector<std::uint8_t> FixtureLine(std::size_t article, std::size_t n);
// The same as a TextLine (kLineGlyphs bytes).
std::vector<std::uint8_t> FixtureTextLine(std::size_t article, std::size_t n);

// A whole data file: every article with lastTopLine + 22 fixture lines at its offset.
std::vector<std::uint8_t> FixtureDataFile();

struct ReaderFixture {
    // Writes the data file (the fixture file unless given) and opens it as the program does.
    explicit ReaderFixture(const std::string& name,
                           std::vector<std::uint8_t> dataFile = FixtureDataFile());

    // Chooses directory entry `index`, under the fixture's title.
    void SelectEntry(std::size_t index);
    // The window's plane-3 bytes, 35,200 from video offset 3042.
    std::vector<std::uint8_t> Window() const;
    // What the window shows when fixture article `article`'s lines first..first+21
    // stand in it at rest; lines past the article's end are blank.
    std::vector<std::uint8_t> ExpectedWindow(std::size_t article, std::size_t firstLine);

    TempFolder folder;
    TestMachine machine;
    std::vector<std::uint8_t> articleLinesBlock = std::vector<std::uint8_t>(60000, 0xEE);
    std::vector<std::uint8_t> rawBlock = std::vector<std::uint8_t>(60000, 0xEE);
    ScreenState screen;
    std::vector<std::uint8_t> title = std::vector<std::uint8_t>(kHeaderGlyphs, 0);
    ArticleChoice choice;
    ReaderState reader;
};

} // namespace morva::testing
