// The window program's command line and the folders it looks in for its files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "app/data_folders.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using morva::CommandLine;

// One accepted command line and the values expected from it. A scale of 0 stands for no --scale
// given, and an empty path for no --window-path.
struct LineCase {
    std::vector<std::string_view> args;
    bool help, version, fullscreen;
    int scale;
    std::optional<morva::WindowPath> path = std::nullopt;
};

// The result holds either the options read or one error message, so the tests assert which it is
// before they call std::get, which throws on the wrong alternative.
std::variant<CommandLine, std::string> Parse(const std::vector<std::string_view>& args) {
    return morva::ParseCommandLine(args);
}

TEST(CommandLine, ReadsWhatItOffers) {
    // The rows also pin some finer rules: a value may follow as the next argument or after '=',
    // the last of two --scale options wins (1, then 3, gives 3), "Renderer" is taken despite its
    // capital, and an explicit "auto" yields Automatic, which differs from the empty path of a
    // line without the option.
    const std::vector<LineCase> cases = {
        {{}, false, false, false, 0},
        {{"--help"}, true, false, false, 0},
        {{"-h"}, true, false, false, 0},
        {{"--version"}, false, true, false, 0},
        {{"--fullscreen"}, false, false, true, 0},
        {{"--scale", "2"}, false, false, false, 2},
        {{"--scale=8"}, false, false, false, 8},
        {{"--scale", "1", "--fullscreen", "--scale", "3"}, false, false, true, 3},
        {{"--window-path", "surface"}, false, false, false, 0, morva::WindowPath::Surface},
        {{"--window-path=Renderer"}, false, false, false, 0, morva::WindowPath::Renderer},
        {{"--window-path", "auto"}, false, false, false, 0, morva::WindowPath::Automatic},
    };
    for (const LineCase& c : cases) {
        const auto parsed = Parse(c.args);
        // The message after the assertion is evaluated only when it fails, and then the variant
        // holds the string, so this std::get cannot throw.
        ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed))
            << (c.args.empty() ? "(none)" : c.args[0]) << ": " << std::get<std::string>(parsed);
        const CommandLine& line = std::get<CommandLine>(parsed);
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.version, c.version);
        EXPECT_EQ(line.fullscreen, c.fullscreen);
        EXPECT_EQ(line.scale, c.scale);
        EXPECT_EQ(line.windowPath, c.path);
    }
}

TEST(CommandLine, NamesWhatItCannotRead) {
    // Messages are compared whole, so any rewording has to be made here too. "--scale" alone lacks
    // a value, while "--scale=" has an empty one and gets the range message. "--scalex" and
    // "--window-pathx" check that an option's name must match in full, not just at its start, and
    // the last row that one bad argument turns the whole line into an error even after a good
    // option.
    const std::vector<std::pair<std::vector<std::string_view>, std::string>> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-f"}, "unknown option '-f'"},
        {{"article"}, "unexpected argument 'article'"},
        {{"--scale"}, "--scale needs a value"},
        {{"--window-path"}, "--window-path needs a value"},
        {{"--window-path", "opengl"},
         "--window-path takes surface, renderer or auto, not 'opengl'"},
        {{"--window-pathx"}, "unknown option '--window-pathx'"},
        {{"--scale", "0"}, "--scale takes a whole number from 1 to 8, not '0'"},
        {{"--scale", "9"}, "--scale takes a whole number from 1 to 8, not '9'"},
        {{"--scale", "-2"}, "--scale takes a whole number from 1 to 8, not '-2'"},
        {{"--scale", "2x"}, "--scale takes a whole number from 1 to 8, not '2x'"},
        {{"--scale="}, "--scale takes a whole number from 1 to 8, not ''"},
        {{"--fullscreen", "--scalex"}, "unknown option '--scalex'"},
    };
    for (const auto& [args, error] : cases) {
        const auto parsed = Parse(args);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << args.back();
        EXPECT_EQ(std::get<std::string>(parsed), error);
    }
}

TEST(CommandLine, UsageListsOptionsKeysAndCodes) {
    const std::string usage = morva::UsageText({"/home/reader", "/usr/share/games/morva2"});
    for (const char* part : {"--help", "--version", "--fullscreen", "--scale N",
                             "--window-path PATH", "Alt+Enter", "Ctrl+F5", "Enter opens", "14 ",
                             "16 ", "64 ", "\n  /home/reader\n", "\n  /usr/share/games/morva2\n"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

// GoogleTest builds a new fixture object for each test, so files written by one test are not there
// in the next.
class DataFolders : public ::testing::Test {
  protected:
    DataFolders() {
        for (const char* folder : {"home", "prefix/bin", "prefix/share/morva2", "usr/share/morva2"})
            fs::create_directories(root_ / folder);
    }
    // The third place is relative and is resolved from the program's folder: prefix/bin with
    // ../share/morva2 gives prefix/share/morva2.
    morva::DataFolderPlaces Places() const {
        return {root_ / "home", root_ / "prefix/bin", "../share/morva2",
                root_ / "usr/share/morva2"};
    }
    const morva::testing::TempFolder root_{"data-folders"};
};

TEST_F(DataFolders, CurrentThenInstalledBesideTheProgramThenBuiltInThenTheProgramsOwn) {
    const auto folders = morva::DataFolders(Places());
    // The folders come back in canonical form, so the expected paths start from the canonical
    // root; otherwise a temporary folder reached through a symbolic link would compare unequal.
    const fs::path root = fs::canonical(root_.path);
    EXPECT_EQ(folders, (std::vector<fs::path>{root / "home", root / "prefix/share/morva2",
                                              root / "usr/share/morva2", root / "prefix/bin"}));
}

TEST_F(DataFolders, EachFolderOnceAndAnUnknownProgramFolderLeftOut) {
    auto places = Places();
    // Both spellings lead to folders already among the places: the first is the program's own
    // folder, the second the one beside it. The four places therefore shrink to two, each kept
    // where it first occurs.
    places.current = root_.path / "prefix/bin/.";
    places.installed = root_.path / "prefix/bin/../share/morva2";
    const fs::path root = fs::canonical(root_.path);
    EXPECT_EQ(morva::DataFolders(places),
              (std::vector<fs::path>{root / "prefix/bin", root / "prefix/share/morva2"}));
    // With no program folder there is nothing to resolve the relative place from. The result stays
    // the same because prefix/bin is still the current folder and prefix/share/morva2 still the
    // installed one.
    places.programFolder.reset();
    EXPECT_EQ(morva::DataFolders(places),
              (std::vector<fs::path>{root / "prefix/bin", root / "prefix/share/morva2"}));
}

TEST_F(DataFolders, TheFirstFolderThatHasTheFileWins) {
    // The list is home, prefix/share/morva2, usr/share/morva2, prefix/bin. It is built once, and
    // the file is then added to ever earlier folders, so each lookup has to move from index 2 to
    // index 1 and must not stop at the directory of that name in index 0.
    const auto folders = morva::DataFolders(Places());
    EXPECT_EQ(morva::FirstFolderWith(folders, "MORVA002.DAT"), std::nullopt);
    root_.Write("usr/share/morva2/MORVA002.DAT", "x");
    EXPECT_EQ(morva::FirstFolderWith(folders, "MORVA002.DAT"), folders[2]);
    root_.Write("prefix/share/morva2/morva002.dat", "x"); // DOS names match in any case
    EXPECT_EQ(morva::FirstFolderWith(folders, "MORVA002.DAT"), folders[1]);
    fs::create_directories(root_.path / "home/MORVA002.DAT"); // a folder is no file
    EXPECT_EQ(morva::FirstFolderWith(folders, "MORVA002.DAT"), folders[1]);
}

TEST_F(DataFolders, TheLineNamesTheFileAndEveryFolder) {
    // The line is made from the list as given, in its order and joined by commas; these paths need
    // not exist on the machine running the test.
    EXPECT_EQ(morva::NotFoundLine("MORVA002.DAT", {"/home/a", "/usr/share/morva2", "/usr/bin"}),
              "morva2: MORVA002.DAT is in none of these folders: /home/a, /usr/share/morva2, "
              "/usr/bin");
}

// When the program could not open its data file: the reason where a folder has it,
// else what is at its name where something other than a file is, then the folders.
TEST_F(DataFolders, CannotOpenSaysWhyOrWhatIsThere) {
    const auto folders = morva::DataFolders(Places());
    EXPECT_EQ(morva::CannotOpenLines("MORVA002.DAT", folders, std::nullopt),
              std::vector<std::string>{morva::NotFoundLine("MORVA002.DAT", folders)});
    fs::create_directories(folders[0] / "MORVA002.DAT");
    ASSERT_EQ(::mkfifo((folders[2] / "MORVA002.DAT").c_str(), 0600), 0);
    EXPECT_EQ(
        morva::CannotOpenLines("MORVA002.DAT", folders, std::nullopt, "morva2-script"),
        (std::vector<std::string>{
            "morva2-script: " + (folders[0] / "MORVA002.DAT").string() + " is a folder, not a file",
            "morva2-script: " + (folders[2] / "MORVA002.DAT").string() + " is a pipe, not a file",
            morva::NotFoundLine("MORVA002.DAT", folders, "morva2-script")}));
    // Found, and gone (or unreadable) by the time it was opened: the reason.
    EXPECT_EQ(morva::CannotOpenLines("MORVA002.DAT", folders, folders[1]),
              std::vector<std::string>{"morva2: " + (folders[1] / "MORVA002.DAT").string() +
                                       " cannot be opened (No such file or directory)"});
}

} // namespace
