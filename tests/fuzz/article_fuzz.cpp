// The article expander and loader over arbitrary data-file bytes: the first byte
// picks the menu cell under the cursor, the rest is the data file the program opens
// and reads the entry from, as it does at run time. Then the same bytes as one raw
// article straight into the expander, and the data file taken apart as articlec does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

#include "articles/article_file.h"
#include "menu/menu_choice.h"
#include "screen/font_data.h"
#include "tests/support/test_machine.h"
#include "tools/articlec/data_file.h"

namespace {

// The folder the data file is written to, one for the process, removed at its end.
struct DataFolder {
    DataFolder() { std::filesystem::create_directories(path); }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("morva-fuzz-article-" + std::to_string(::getpid()));
};

const std::filesystem::path& Folder() {
    static const DataFolder folder;
    return folder.path;
}

void LoadThroughTheProgram(std::uint8_t cell, std::span<const std::uint8_t> file) {
    using namespace morva;
    std::ofstream(Folder() / "MORVA002.DAT", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    testing::TestMachine machine(Folder());
    machine.EnterTextPlaneState();
    std::vector<std::uint8_t> lines(60000, 0xEE), raw(60000, 0xEE);
    ScreenState screen;
    MenuState menu;
    ReaderState reader;
    reader.articleLines = lines;
    reader.rawArticleBuffer = raw;
    const auto handle = machine.pc.OpenReadOnly("MORVA002.DAT");
    if (!handle) return;
    reader.dataFile = *handle;
    // Rows 0..27 of the menu page, the left or the right column.
    const int row = (cell >> 1) % 28;
    menu.cursor.topRow = static_cast<std::uint16_t>(row > 19 ? row - 19 : 0);
    menu.cursor.line = static_cast<std::uint8_t>(row - menu.cursor.topRow);
    menu.cursor.column = (cell & 1) != 0 ? 40 : 2;
    const MenuChoice choice = ChoiceUnderCursor(menu);
    LoadArticle(machine.pc, screen, {choice.title, ArticleEntryAt(choice.entryWord)}, reader);
    for (std::size_t n = 0; n <= reader.lastTopLine + 21u && n < kMaxArticleLines; ++n)
        (void)ArticleLine(reader, n);
}

void DecodeAsArticlec(std::span<const std::uint8_t> file) {
    using namespace morva;
    const articlec::GlyphLookup glyphs{articlec::CharTable(kCharTable)};
    std::vector<std::uint8_t> whole(file.begin(), file.end());
    whole.resize(kDataFileSize, 0);
    std::vector<articlec::Diagnostic> problems;
    (void)articlec::DecodeDataFile("fuzz", whole, glyphs, problems);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> file(data + 1, size - 1);
    LoadThroughTheProgram(data[0], file);
    std::vector<std::uint8_t> lines(60000);
    (void)morva::ExpandArticle(file, lines);
    DecodeAsArticlec(file);
    return 0;
}
