// The scripted runner as a user calls it: a script in, exit code, console, trace,
// shots and dumps out.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "flow/console_texts.h"
#include "tests/support/magazine_run.h"
#include "tests/support/runner_run.h"
#include "tests/support/test_files.h"
#include "tests/support/test_machine.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using testing::CurrentTestName;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteBlankDataFile;

// What a test compares after a run. The error output is not part of it: tests read that from
// stderr.txt in the folder.
struct RunnerResult {
    int code = -1;
    std::string out;
};

// Each test works in a folder of its own, named after the test, so files left by one cannot decide
// another. The runner is started for that folder, which is why scripts and options use bare names
// such as t.jsonl or out.
class Runner : public ::testing::Test {
  protected:
    void SetUp() override { WriteBlankDataFile(folder_); }

    // Writes the script anew, then calls the runner with the option words first and the script's
    // name last. The unnamed stream is closed at the end of its statement, so the whole script is
    // on disk before the runner starts. Other files stay between two calls in one test; a later
    // trace of the same name takes the earlier one's place.
    RunnerResult Run(const std::string& script, const std::string& options = "") {
        std::ofstream(folder_ / "script.txt") << script;
        std::vector<std::string> arguments = testing::Words(options);
        arguments.push_back("script.txt");
        const testing::RunnerRun run = testing::RunRunner(folder_.path, arguments);
        return {run.code, run.output};
    }
    std::string Read(const std::string& name) { return ReadFile(folder_ / name); }

    const TempFolder folder_{"runner-" + CurrentTestName()};
};

TEST_F(Runner, PrintsTheConsoleByteForByteAndEndsWithTheProgramsCode) {
    const RunnerResult r = Run("type n\nidle\nkey x\n");
    EXPECT_EQ(r.code, 0);
    // The comparison is for the whole output, so anything printed beyond the notice, while the
    // menu is up or on leaving it, fails here.
    EXPECT_EQ(r.out, kStartupNotice);
}

TEST_F(Runner, EndsWithCodeFourWhenTheScriptRunsOutWhileTheProgramWaits) {
    // A comment gives no command, so this script has run out before the program gets its first
    // key.
    EXPECT_EQ(Run("# only a comment\n").code, 4);
    EXPECT_EQ(Run("type n\n").code, 4) << "the menu waits for a key that never comes";
}

// A wait that the program already meets (it waits for a key, the buffer is empty)
// is over at once; each script reads its last key, the menu's x, and ends with 0.
TEST_F(Runner, WaitsTheProgramAlreadyMeetsLetTheScriptRunToItsEnd) {
    const struct {
        const char* what;
        const char* script;
    } cases[] = {
        {"Up at the menu's top takes no frame", "type n\nidle\nkey Up\nidle\nkey x\n"},
        {"two idles in a row", "type n\nidle\nidle\nkey x\n"},
        {"Esc in the menu", "type n\nidle\nkey Esc\nidle\nkey x\n"},
        {"Down in an article that fits one screen",
         "type n\nidle\nkey Enter\nidle\nkey Down\nidle\nkey Esc\nidle\nkey x\n"},
        {"frames while waiting", "type n\nidle\nkey Up\nframes 5\nkey x\n"},
        {"frames and idles mixed", "type n\nidle\nframes 1\nidle\nframes 100\nkey x\n"},
    };
    for (const auto& c : cases) {
        const RunnerResult r = Run(c.script, "--trace t.jsonl");
        EXPECT_EQ(r.code, 0) << c.what << ": " << Read("stderr.txt");
        const auto trace = testing::ParseTrace(Read("t.jsonl"));
        ASSERT_FALSE(trace.empty()) << c.what;
        // Code 0 alone could hide a trace that was cut off; the last operation shows that the
        // program left by its own exit.
        EXPECT_EQ(trace.back().op, "ExitProgram") << c.what;
    }
    // The same kind of waits without the closing x: they are all met, but the program still wants
    // a key and no line can give one.
    EXPECT_EQ(Run("type n\nidle\nkey Up\nidle\nframes 3\nidle\n").code, 4)
        << "code 4 once no lines are left";
}

TEST_F(Runner, EndsWithCodeThreeAtTheFrameLimit) {
    // The script asks for 100000 frames and the limit allows 1, so the limit ends the run long
    // before the wait is over.
    EXPECT_EQ(Run("type n\nframes 100000\n", "--max-frames 1").code, 3);
}

TEST_F(Runner, FailAllocFailsTheChosenRequest) {
    const RunnerResult r = Run("type n\n", "--fail-alloc 2");
    EXPECT_EQ(r.code, 11);
    // The notice comes first, so the program had started and printed before the refused request;
    // the message follows it directly with nothing between.
    EXPECT_EQ(r.out, std::string(kStartupNotice) + std::string(kOutOfMemoryMessage));
}

TEST_F(Runner, RefusesABadScriptBeforeRunning) {
    // Every script is wrong in its first line: an unknown key or command, a count that is no
    // number, a missing name, a control byte to type. The shot and dump names are refused because
    // they are not plain file names: they climb out, are absolute, hold a slash or backslash, or
    // are just dots.
    for (const char* script : {"key Nope\n", "frames x\n", "wiggle\n", "shot\n", "type \x01\n",
                               "shot ../escaped.png\n", "shot /tmp/abs.png\n", "dump ../../x.vga\n",
                               "dump sub/x.vga\n", "shot ..\n", "dump .\n", "shot a\\b.png\n"}) {
        const RunnerResult r = Run(script);
        EXPECT_EQ(r.code, 65) << script;
        // Not even the startup notice may appear, which shows that the script is checked as a
        // whole before the program starts.
        EXPECT_EQ(r.out, "") << script;
        EXPECT_NE(Read("stderr.txt").find("line 1"), std::string::npos) << script;
    }
    // A wrong option is a different error from a wrong script: 64 here, 65 above.
    EXPECT_EQ(Run("type n\n", "--bogus").code, 64);
}

TEST_F(Runner, TraceHasOneJsonObjectPerOperationWithTheFieldsNamed) {
    ASSERT_EQ(Run("type n\nidle\nkey x\n", "--trace t.jsonl").code, 0);
    const auto trace = testing::ParseTrace(Read("t.jsonl"));
    ASSERT_FALSE(trace.empty());
    // The field checks in the loop run only for operations that occur. These flags make the test
    // fail when the trace has no ReadKey or no SetVideoMode at all.
    bool sawReadKey = false, sawMode = false;
    for (const auto& e : trace) {
        EXPECT_EQ(e.json.front(), '{');
        EXPECT_EQ(e.json.back(), '}');
        EXPECT_FALSE(e.Field("frame").empty()) << e.json;
        if (e.op == "ReadKey") {
            sawReadKey = true;
            EXPECT_FALSE(e.Field("scan").empty());
            EXPECT_FALSE(e.Field("char").empty());
            // Cursor and reader are JSON arrays, so their text starts with a bracket, unlike the
            // plain values of scan and char.
            EXPECT_EQ(e.Field("cursor").front(), '[');
            EXPECT_EQ(e.Field("reader").front(), '[');
        }
        if (e.op == "SetVideoMode") sawMode = true;
    }
    EXPECT_TRUE(sawReadKey && sawMode);
    EXPECT_EQ(trace.back().op, "ExitProgram");
    EXPECT_EQ(trace.back().Field("code"), "0");
}

TEST_F(Runner, ShotsAreOnePixelPerPixelAndDumpsHoldTheWholeAdapter) {
    ASSERT_EQ(Run("type n\nidle\nshot menu.png\ndump menu.vga\nkey x\n", "--shots out").code, 0);
    const std::string png = Read("out/menu.png");
    // Width and height are the PNG header's big-endian numbers at bytes 16 to 19 and 20 to 23.
    // More than 24 bytes must be there before be32 may read them.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](std::size_t at) {
        return (unsigned char)png[at] << 24 | (unsigned char)png[at + 1] << 16 |
               (unsigned char)png[at + 2] << 8 | (unsigned char)png[at + 3];
    };
    EXPECT_EQ(be32(16), 640u);
    EXPECT_EQ(be32(20), 480u);
    const std::string dump = Read("out/menu.vga");
    // The parts add up to 262932 bytes. A part added to or dropped from the dump changes this sum,
    // and readers of the format must change with it.
    EXPECT_EQ(dump.size(), 1u + 4 * 65536 + 768 + 16 + 1 + 1 + 1);
    EXPECT_EQ(static_cast<unsigned char>(dump[0]), 0x12);
}

// A shot or dump that cannot be written ends the run at its line with code 5; the
// keys after it are never read.
TEST_F(Runner, AShotOrDumpThatCannotBeWrittenEndsTheRunWithCodeFive) {
    fs::create_directories(folder_ / "out" / "taken.png");
    fs::create_directories(folder_ / "out" / "taken.vga");
    const struct {
        const char* what;
        const char* script;
        const char* line;
    } cases[] = {
        {"shot over a folder", "type n\nidle\nshot taken.png\nkey x\n", "line 3"},
        {"dump over a folder", "type n\nidle\ndump taken.vga\nkey x\n", "line 3"},
        {"shot in text mode", "shot early.png\ntype n\nidle\nkey x\n", "line 1"},
    };
    for (const auto& c : cases) {
        const RunnerResult r = Run(c.script, "--shots out");
        EXPECT_EQ(r.code, 5) << c.what;
        const std::string err = Read("stderr.txt");
        EXPECT_NE(err.find(c.line), std::string::npos) << c.what << ": " << err;
    }
    // The early shot comes before the first key is typed, when there is no graphics screen to
    // save; the failed attempt must leave no file behind.
    EXPECT_FALSE(fs::exists(folder_ / "out" / "early.png"));
}

TEST_F(Runner, AShotsFolderThatCannotBeMadeEndsWithCodeFiveBeforeRunning) {
    folder_.Write("file.txt", "not a folder");
    // The first name is taken by a regular file, the second would need that file to be a folder.
    // Both must fail before the startup notice is printed.
    for (const char* shots : {"file.txt", "file.txt/sub"}) {
        const RunnerResult r = Run("type n\nidle\nkey x\n", std::string("--shots ") + shots);
        EXPECT_EQ(r.code, 5) << shots;
        EXPECT_EQ(r.out, "") << shots;
        EXPECT_NE(Read("stderr.txt").find(shots), std::string::npos) << shots;
    }
}

// The trace's ReadBytes count is what the read gave: the entry's length from a whole
// data file, nothing from an empty one.
TEST_F(Runner, TraceGivesTheBytesActuallyRead) {
    const char* openFirstEntry = "type n\nidle\nkey Enter\nidle\nkey Esc\nidle\nkey x\n";
    // Returns the count of the first ReadBytes in the trace. The word "none" keeps a trace without
    // any read apart from a read that gave 0 bytes.
    auto readCount = [&] {
        for (const auto& e : testing::ParseTrace(Read("t.jsonl")))
            if (e.op == "ReadBytes") return e.Field("count");
        return std::string("none");
    };
    ASSERT_EQ(Run(openFirstEntry, "--trace t.jsonl").code, 0);
    EXPECT_EQ(readCount(), "581");
    // Replaces the data file from SetUp with one of no bytes. The keys are the same, so the count
    // can differ only through what the file holds.
    folder_.Write("MORVA002.DAT", std::string());
    ASSERT_EQ(Run(openFirstEntry, "--trace t.jsonl").code, 0);
    EXPECT_EQ(readCount(), "0");
}

} // namespace
} // namespace morva
