// No program ends with 0 after output it could not write: --help and --version on a
// full standard output end with the program's write-failure code and one line.
#include <gtest/gtest.h>

#include <string>

#include "app/exit_codes.h"
#include "tests/support/test_files.h"

namespace morva {
namespace {

using testing::ReadFile;
using testing::TempFolder;

TEST(ProgramOutput, AFullStandardOutputIsNoSuccess) {
    const TempFolder folder("program-output");
    const struct {
        const char* program;
        const char* args;
        int code;
        const char* line;
    } cases[] = {
        {MORVA2_PROGRAM, "--help", kExitOutputFailed,
         "morva2: standard output: write failed (No space left on device)\n"},
        {MORVA2_PROGRAM, "--version", kExitOutputFailed,
         "morva2: standard output: write failed (No space left on device)\n"},
        {RUNNER_PROGRAM, "--help", kRunnerWriteFailed,
         "morva2-script: standard output: write failed (No space left on device)\n"},
        {RUNNER_PROGRAM, "--version", kRunnerWriteFailed,
         "morva2-script: standard output: write failed (No space left on device)\n"},
    };
    const std::string err = (folder / "err").string();
    const std::string out = (folder / "out").string();
    for (const auto& c : cases) {
        const std::string program = std::string("'") + c.program + "' " + c.args;
        EXPECT_EQ(testing::RunCommand(program + " >/dev/full 2>'" + err + "'"), c.code) << program;
        EXPECT_EQ(ReadFile(folder / "err"), c.line) << program;
        EXPECT_EQ(testing::RunCommand(program + " >'" + out + "' 2>'" + err + "'"), 0) << program;
        EXPECT_EQ(ReadFile(folder / "err"), "") << program;
        EXPECT_FALSE(ReadFile(folder / "out").empty()) << program;
    }
}

} // namespace
} // namespace morva
