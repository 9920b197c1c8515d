/*
 * Builds a data file whose lines can be told apart by their bytes, opens it on a test machine and
 * works out independently what the window should then hold. The data file and the expected window
 * both take their lines from the same generator, so a test can compare plane 3 with the
 * expectation byte for byte. An entry has to be selected before an article is loaded; selecting
 * reads nothing from the file.
 */
#include "tests/articles/reader_fixture.h"

#include <stdexcept>

#include "articles/article_directory.h"
#include "articles/article_file.h"
#include "screen/glyph_lines.h"

namespace morva::testing {

std::vector<std::uint8_t> FixtureLine(std::size_t article, std::size_t n) {
    return {static_cast<std::uint8_t>(1 + article), static_cast<std::uint8_t>(31 + n / 30),
            static_cast<std::uint8_t>(60 + n % 30)};
}

std::vector<std::uint8_t> FixtureTextLine(std::size_t article, std::size_t n) {
    auto line = FixtureLine(article, n);
    line.resize(kLineGlyphs, 0);
    return line;
}

std::vector<std::uint8_t> FixtureDataFile() {
    std::vector<std::uint8_t> file(kDataFileSize, 0);
    for (std::size_t a = 0; a < kArticleCount; ++a) {
        const auto& entry = kArticleDirectory[a];
        std::size_t p = entry.offset;
        // The last top line still has a full window of 22 below it: lastTopLine 17 means 39 lines,
        // 0 to 38.
        for (std::size_t n = 0; n < std::size_t(entry.lastTopLine) + 22; ++n) {
            for (auto b : FixtureLine(a, n))
                file.at(p++) = b;
            file.at(p++) = kLineEndMark;
        }
        file.at(p++) = kArticleEndMark;
        // Both marks count towards the length; an overrun would spill into bytes outside this
        // entry.
        if (p > entry.offset + entry.length) throw std::logic_error("fixture article too long");
    }
    return file;
}

ReaderFixture::ReaderFixture(const std::string& name, std::vector<std::uint8_t> dataFile)
    : folder("articles-" + name), machine(folder.path) {
    // Has to be on disk before the open below.
    folder.Write("MORVA002.DAT", dataFile);
    machine.EnterTextPlaneState();
    reader.articleLines = articleLinesBlock;
    reader.rawArticleBuffer = rawBlock;
    const auto handle = machine.pc.OpenReadOnly("MORVA002.DAT");
    if (!handle) throw std::runtime_error("fixture data file did not open");
    reader.dataFile = *handle;
}

void ReaderFixture::SelectEntry(std::size_t index) {
    choice.title = title;
    choice.entry = kArticleDirectory[index];
}

std::vector<std::uint8_t> ReaderFixture::Window() const {
    const auto plane = machine.adapter.Plane(3);
    return {plane.begin() + 3042, plane.begin() + 3042 + 35200};
}

std::vector<std::uint8_t> ReaderFixture::ExpectedWindow(std::size_t article,
                                                        std::size_t firstLine) {
    std::vector<std::uint8_t> ring(kRingSlots * kWindowLineBytes, 0);
    const std::size_t lines = std::size_t(kArticleDirectory[article].lastTopLine) + 22;
    // A separate state, so that rendering the expectation leaves the fixture's own screen alone.
    ScreenState scratch;
    for (std::size_t j = 0; j < 22; ++j) {
        const auto n = firstLine + j;
        // With 39 lines and firstLine 20, rows 0 to 18 hold text and the last three are blank.
        const auto line =
            n < lines ? FixtureTextLine(article, n) : std::vector<std::uint8_t>(kLineGlyphs, 0);
        RenderRingLine(scratch, ring, int(j), line);
    }
    // Drops the ring's spare slot, which the window at rest doesn't show.
    ring.resize(35200);
    return ring;
}

} // namespace morva::testing
