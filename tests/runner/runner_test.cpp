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
#include "tests/support/test_files.h"
#include "tests/support/test_machine.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using testing::CurrentTestName;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteBlankDataFile;

struct RunnerResult {
    int code = -1;
    std::string out;
};

class Runner : public ::testing::Test {
  protected:
    void SetUp() override { WriteBlankDataFile(folder_); }

    RunnerResult Run(const std::string& script, const std::string& options = "") {
        std::ofstream(folder_ / "script.txt") << script;
        const std::string command = "cd '" + folder_.path.string() +
                                    "' && '" MORVA_RUNNER_PATH "' " + options +
                                    " script.txt 2>stderr.txt";
        RunnerResult result;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            result.out.append(buffer, n);
        const int status = pclose(pipe);
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }
    std::string Read(const std::string& name) { return ReadFile(folder_ / name); }

    const TempFolder folder_{"runner-" + CurrentTestName()};
};

TEST_F(Runner, PrintsTheConsoleByteForByteAndEndsWithTheProgramsCode) {
    const RunnerResult r = Run("type n\nidle\nkey x\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, kStartupNotice);
}

TEST_F(Runner, EndsWithCodeFourWhenTheScriptRunsOutWhileTheProgramWaits) {
    EXPECT_EQ(Run("# only a comment\n").code, 4);
    EXPECT_EQ(Run("type n\n").code, 4) << "the menu waits for a key that never comes";
}

TEST_F(Runner, EndsWithCodeThreeAtTheFrameLimit) {
    EXPECT_EQ(Run("type n\nframes 100000\n", "--max-frames 1").code, 3);
}

TEST_F(Runner, FailAllocFailsTheChosenRequest) {
    const RunnerResult r = Run("type n\n", "--fail-alloc 2");
    EXPECT_EQ(r.code, 11);
    EXPECT_EQ(r.out, std::string(kStartupNotice) + std::string(kOutOfMemoryMessage));
}

TEST_F(Runner, RefusesABadScriptBeforeRunning) {
    for (const char* script : {"key Nope\n", "frames x\n", "wiggle\n", "shot\n", "type \x01\n"}) {
        const RunnerResult r = Run(script);
        EXPECT_EQ(r.code, 65) << script;
        EXPECT_EQ(r.out, "") << script;
        EXPECT_NE(Read("stderr.txt").find("line 1"), std::string::npos) << script;
    }
    EXPECT_EQ(Run("type n\n", "--bogus").code, 64);
}

TEST_F(Runner, TraceHasOneJsonObjectPerOperationWithTheFieldsNamed) {
    ASSERT_EQ(Run("type n\nidle\nkey x\n", "--trace t.jsonl").code, 0);
    const auto trace = testing::ParseTrace(Read("t.jsonl"));
    ASSERT_FALSE(trace.empty());
    bool sawReadKey = false, sawMode = false;
    for (const auto& e : trace) {
        EXPECT_EQ(e.json.front(), '{');
        EXPECT_EQ(e.json.back(), '}');
        EXPECT_FALSE(e.Field("frame").empty()) << e.json;
        if (e.op == "ReadKey") {
            sawReadKey = true;
            EXPECT_FALSE(e.Field("scan").empty());
            EXPECT_FALSE(e.Field("char").empty());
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
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](std::size_t at) {
        return (unsigned char)png[at] << 24 | (unsigned char)png[at + 1] << 16 |
               (unsigned char)png[at + 2] << 8 | (unsigned char)png[at + 3];
    };
    EXPECT_EQ(be32(16), 640u);
    EXPECT_EQ(be32(20), 480u);
    const std::string dump = Read("out/menu.vga");
    EXPECT_EQ(dump.size(), 1u + 4 * 65536 + 768 + 16 + 1 + 1 + 1);
    EXPECT_EQ(static_cast<unsigned char>(dump[0]), 0x12);
}

} // namespace
} // namespace morva
