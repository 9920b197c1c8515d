// Every asset compiler against inputs and outputs that could be turned against it:
// an input that is a folder, a link to a device, a pipe or a sparse gigabyte is
// refused with its name and a reason, quickly and writing nothing; a write that
// fails (a full disk) leaves the old output as it was and no temporary; a link
// planted at the output is replaced, never written through.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/test_files.h"
#include "tests/support/test_png.h"

namespace morva {
namespace {

using testing::ReadFile;
using testing::RunCommand;
using testing::TempFolder;

const std::filesystem::path kAssets = MORVA_ASSETS;

// One run of a tool: its input under test at IN (copied from a good one first), its
// output at OUT, other good inputs by their paths.
struct Tool {
    const char* name;
    std::string program;
    const char* input;                  // the good input copied to IN
    std::vector<std::string> arguments; // "IN" and "OUT" are put in place
    const char* source = nullptr;       // articlec compile: IN is a folder of sources
};

std::vector<Tool> Tools() {
    const auto a = [](const char* p) { return (kAssets / p).string(); };
    return {
        {"modc", MODC_PROGRAM, "music/morva2.score", {"IN", "OUT"}},
        {"menuc", MENUC_PROGRAM, "menu_page/menu_page.txt", {"IN", "OUT"}},
        {"fontc", FONTC_PROGRAM, "font/font.txt", {"IN", "OUT"}},
        {"picturec", PICTUREC_PROGRAM, "menu/menu_screen.png", {"IN", "OUT"}},
        {"introc",
         INTROC_PROGRAM,
         "intro/intro_picture.png",
         {"IN", a("intro/title_strip.png"), "OUT"}},
        {"articlec_compile",
         ARTICLEC_PROGRAM,
         "articles/07-ola-brannby.txt",
         {"compile", "SOURCES", "OUT"},
         "07-ola-brannby.txt"},
        {"articlec_decode", ARTICLEC_PROGRAM, nullptr, {"decode", "IN", "OUTFOLDER"}},
    };
}

// Those that write one file at OUT (decode writes a folder of texts).
std::vector<Tool> FileWritingTools() {
    std::vector<Tool> tools = Tools();
    std::erase_if(tools, [](const Tool& tool) { return tool.arguments.back() != "OUT"; });
    return tools;
}

void PrintTo(const Tool& tool, std::ostream* out) {
    *out << tool.name;
}

std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

class ToolFiles : public ::testing::TestWithParam<Tool> {
  protected:
    // The tool's input, good, at its place: for articlec compile the folder of all
    // sources; for decode the data file the build made.
    std::filesystem::path Input() const {
        const Tool& tool = GetParam();
        if (tool.source) return sources_ / tool.source;
        return folder_ / "IN";
    }
    void PlaceGoodInputs() const {
        const Tool& tool = GetParam();
        std::filesystem::create_directories(sources_);
        if (tool.source) {
            for (const auto& entry : std::filesystem::directory_iterator(kAssets / "articles"))
                if (entry.path().extension() == ".txt" &&
                    entry.path().filename().string().size() > 3 &&
                    std::isdigit(static_cast<unsigned char>(entry.path().filename().string()[0])))
                    std::filesystem::copy_file(entry.path(), sources_ / entry.path().filename());
        } else if (tool.input) {
            std::filesystem::copy_file(kAssets / tool.input, Input());
        } else {
            std::filesystem::copy_file(MORVA_DATA_FILE, Input());
        }
    }
    // Runs the tool with a shell prefix (a limit); its exit code, stderr in errors_.
    // output: another place for OUT (or OUTFOLDER).
    int Run(const std::string& prefix = "", const std::string& output = "") {
        const Tool& tool = GetParam();
        std::string command = prefix + " exec timeout 20 " + Quote(tool.program);
        for (const std::string& argument : tool.arguments) {
            std::string value = argument;
            if (argument == "IN") value = (folder_ / "IN").string();
            if (argument == "OUT") value = Output().string();
            if (argument == "OUTFOLDER") value = (folder_ / "texts").string();
            if (argument == "SOURCES") value = sources_.string();
            if ((argument == "OUT" || argument == "OUTFOLDER") && !output.empty()) value = output;
            command += " " + Quote(value);
        }
        const auto errors = errorsFolder_ / "errors.txt";
        const int code =
            RunCommand("bash -c " + Quote(command) + " >/dev/null 2>" + Quote(errors.string()));
        errors_ = ReadFile(errors);
        return code;
    }
    std::filesystem::path Output() const { return folder_ / "OUT"; }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path))
            names.insert(entry.path().filename().string());
        return names;
    }

    const TempFolder folder_{"tool-files-" + testing::CurrentTestName()};
    const TempFolder errorsFolder_{"tool-files-errors-" + testing::CurrentTestName()};
    const std::filesystem::path sources_ = folder_ / "sources";
    std::string errors_;
};

TEST_P(ToolFiles, RefusesAnInputThatIsNoRegularFileOrFarTooLarge) {
    struct Bad {
        const char* what;
        const char* reason;
    };
    for (const Bad& bad : {Bad{"folder", "is a folder"}, Bad{"zero", "is not a regular file"},
                           Bad{"pipe", "is not a regular file"},
                           Bad{"huge", "is 1073741824 bytes, more than the"}}) {
        SCOPED_TRACE(bad.what);
        std::filesystem::remove_all(folder_.path);
        std::filesystem::create_directories(folder_.path);
        PlaceGoodInputs();
        const auto input = Input();
        std::filesystem::remove(input);
        const std::string what = bad.what;
        if (what == "folder") std::filesystem::create_directory(input);
        if (what == "zero") std::filesystem::create_symlink("/dev/zero", input);
        if (what == "pipe") {
            ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
        }
        if (what == "huge") {
            folder_.Write(input.lexically_relative(folder_.path).string(), std::string_view());
            std::filesystem::resize_file(input, 1ull << 30);
        }
        const int code = Run();
        EXPECT_EQ(code, 1) << errors_;
        EXPECT_NE(errors_.find(input.string() + ": " + bad.reason), std::string::npos) << errors_;
        EXPECT_FALSE(std::filesystem::exists(Output()));
        EXPECT_FALSE(std::filesystem::exists(folder_ / "texts" / "00-help.txt"));
    }
}

// An output that is the input, by its own name, a link or a second name (a hard
// link), is refused with a message before anything is read, and the input is kept.
TEST_P(ToolFiles, RefusesAnOutputThatIsItsInput) {
    const Tool& tool = GetParam();
    PlaceGoodInputs();
    const auto input = Input();
    const std::string before = ReadFile(input);
    std::filesystem::create_directories(folder_ / "texts");
    std::vector<std::string> outputs;
    if (tool.arguments.back() == "OUTFOLDER") {
        // decode writes 00-help.txt and the others: one of them is the data file.
        std::filesystem::create_hard_link(input, folder_ / "texts" / "00-help.txt");
        outputs.push_back((folder_ / "texts").string());
    } else {
        std::filesystem::create_symlink(input, folder_ / "link");
        std::filesystem::create_hard_link(input, folder_ / "hard");
        outputs = {input.string(), (folder_ / "link").string(), (folder_ / "hard").string()};
    }
    for (const std::string& output : outputs) {
        SCOPED_TRACE(output);
        EXPECT_EQ(Run("", output), 1) << errors_;
        EXPECT_NE(errors_.find(": is the input "), std::string::npos) << errors_;
        EXPECT_NE(errors_.find("nothing written"), std::string::npos) << errors_;
        EXPECT_TRUE(ReadFile(input) == before);
    }
    if (tool.arguments.back() != "OUTFOLDER") {
        EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "link"));
    }
}

class ToolWrites : public ToolFiles {};

// A replaced output keeps its permission bits, and a temporary that a killed run of
// the same output left beside it is cleared away.
TEST_P(ToolWrites, AReplacedOutputKeepsItsPermissionsAndLeftTemporariesGo) {
    PlaceGoodInputs();
    folder_.Write("OUT", std::string_view("the old output"));
    std::filesystem::permissions(Output(), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
    folder_.Write(".OUT.0badcafe.part", std::string_view("left by a killed run"));
    ASSERT_EQ(Run(), 0) << errors_;
    EXPECT_GT(std::filesystem::file_size(Output()), 1000u);
    EXPECT_EQ(std::filesystem::status(Output()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(folder_ / ".OUT.0badcafe.part"));
}

TEST_P(ToolWrites, AWriteThatFailsKeepsTheOldOutputAndLeavesNoTemporary) {
    PlaceGoodInputs();
    folder_.Write("OUT", std::string_view("the old output"));
    const auto before = Names();
    // A file size limit of 1 KiB is a disk that fills up during the write; the
    // signal it raises is ignored, so the write itself fails.
    const int code = Run("trap \"\" XFSZ; ulimit -f 1;");
    EXPECT_EQ(code, 1) << errors_;
    EXPECT_NE(errors_.find(Output().string() + ": write failed"), std::string::npos) << errors_;
    EXPECT_EQ(ReadFile(Output()), "the old output");
    EXPECT_EQ(Names(), before);
}

TEST_P(ToolWrites, ALinkPlantedAtTheOutputIsReplacedNotFollowed) {
    PlaceGoodInputs();
    const TempFolder elsewhere("tool-files-elsewhere-" + testing::CurrentTestName());
    elsewhere.Write("victim", std::string_view("keep me"));
    std::filesystem::create_symlink(elsewhere / "victim", Output());
    std::filesystem::create_symlink(elsewhere / "planted", folder_ / "OUT.part");
    ASSERT_EQ(Run(), 0) << errors_;
    EXPECT_FALSE(std::filesystem::is_symlink(Output()));
    EXPECT_GT(std::filesystem::file_size(Output()), 1000u);
    EXPECT_EQ(ReadFile(elsewhere / "victim"), "keep me");
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "planted"));
}

// picturec and introc on a 134-byte PNG whose header says 1,000,000 x 1,000,000:
// refused from the header with the sizes, not aborted for want of a terabyte.
TEST(PictureTools, RefuseAHugeHeaderFromTheHeaderAlone) {
    const TempFolder folder("tool-files-huge-png");
    folder.Write("huge.png", testing::PngWithHeaderOnly(1000000, 1000000));
    const auto huge = folder / "huge.png";
    const auto errors = folder / "errors.txt";
    const std::string strip = (kAssets / "intro/title_strip.png").string();
    struct Run {
        std::string command;
        std::string error;
    };
    for (const Run& run :
         {Run{Quote(PICTUREC_PROGRAM) + " " + Quote(huge.string()) + " " +
                  Quote((folder / "out.cpp").string()),
              huge.string() + ": the image is 1000000x1000000, larger than the 640x480"},
          Run{Quote(INTROC_PROGRAM) + " " + Quote(huge.string()) + " " + Quote(strip) + " " +
                  Quote((folder / "out.cpp").string()),
              huge.string() + ": the image is 1000000x1000000, larger than the 300x"}}) {
        EXPECT_EQ(RunCommand(run.command + " 2>" + Quote(errors.string())), 1) << run.command;
        const std::string text = ReadFile(errors);
        EXPECT_NE(text.find(run.error), std::string::npos) << text;
        EXPECT_FALSE(std::filesystem::exists(folder / "out.cpp"));
    }
}

// fontc's glyph sheet is written with the font's source or not at all.
TEST(FontSheet, AFailingRunWritesNoSheet) {
    const TempFolder folder("tool-files-sheet");
    const std::string font = (kAssets / "font/font.txt").string();
    const auto sheet = folder / "sheet.png";
    folder.Write("broken.txt", std::string_view("not a font\n"));
    for (const std::string& run :
         {Quote(font) + " " + Quote((folder / "missing" / "out.cpp").string()),
          Quote((folder / "broken.txt").string()) + " " + Quote((folder / "out.cpp").string()),
          Quote(font) + " " + Quote(font)}) {
        SCOPED_TRACE(run);
        EXPECT_EQ(RunCommand(Quote(FONTC_PROGRAM) + " " + run + " --sheet " +
                             Quote(sheet.string()) + " 2>/dev/null"),
                  1);
        EXPECT_FALSE(std::filesystem::exists(sheet));
        EXPECT_FALSE(std::filesystem::exists(folder / "out.cpp"));
    }
    EXPECT_EQ(RunCommand(Quote(FONTC_PROGRAM) + " " + Quote(font) + " " +
                         Quote((folder / "out.cpp").string()) + " --sheet " + Quote(font) +
                         " 2>/dev/null"),
              1)
        << "the sheet onto the font source";
    ASSERT_EQ(RunCommand(Quote(FONTC_PROGRAM) + " " + Quote(font) + " " +
                         Quote((folder / "out.cpp").string()) + " --sheet " +
                         Quote(sheet.string())),
              0);
    EXPECT_EQ(ReadFile(sheet).substr(1, 3), "PNG");
}

// articlec decode on a disk that fills up part way writes none of the 22 texts, and
// ends with 1 when its report cannot be printed.
TEST(ArticleDecode, WritesAllTwentyTwoTextsOrNone) {
    const TempFolder folder("tool-files-decode");
    const auto texts = folder / "texts";
    const std::string command = "exec " + Quote(ARTICLEC_PROGRAM) + " decode " +
                                Quote(MORVA_DATA_FILE) + " " + Quote(texts.string()) +
                                " >/dev/null 2>/dev/null";
    EXPECT_EQ(RunCommand("bash -c " + Quote("trap \"\" XFSZ; ulimit -f 4; " + command)), 1);
    ASSERT_TRUE(std::filesystem::is_directory(texts));
    EXPECT_EQ(std::filesystem::directory_iterator(texts), std::filesystem::directory_iterator());
    ASSERT_EQ(RunCommand("bash -c " + Quote(command)), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(texts),
                            std::filesystem::directory_iterator()),
              22);
    // Its report on a full standard output is a write that failed too.
    EXPECT_EQ(RunCommand(Quote(ARTICLEC_PROGRAM) + " decode " + Quote(MORVA_DATA_FILE) + " " +
                         Quote(texts.string()) + " >/dev/full 2>/dev/null"),
              1);
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolFiles, ::testing::ValuesIn(Tools()),
                         [](const auto& param) { return std::string(param.param.name); });
INSTANTIATE_TEST_SUITE_P(Tools, ToolWrites, ::testing::ValuesIn(FileWritingTools()),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace morva
