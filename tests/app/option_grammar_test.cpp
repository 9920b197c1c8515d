// Both programs read their command lines by one grammar: "--name VALUE" and
// "--name=VALUE" alike, a missing value, a value given to a flag, an unknown option
// and a bad value each refused with a line that names it (and, as programs, 64).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "app/exit_codes.h"
#include "app/option_reader.h"
#include "app/script_arguments.h"
#include "tests/support/test_files.h"

namespace morva {
namespace {

using Args = std::vector<std::string_view>;

constexpr OptionSpec kSpecs[] = {{"--flag", false, "-f"}, {"--size", true}, {"--name", true}};

// What ReadArguments gave, as one line: "--size=2 --flag | a b", or the error.
std::string Described(const Args& args) {
    const auto given = ReadArguments(args, kSpecs);
    if (const auto* error = std::get_if<std::string>(&given)) return "error: " + *error;
    std::string out;
    for (const GivenOption& option : std::get<GivenArguments>(given).options) {
        out += std::string(option.name);
        if (!option.value.empty()) out += "=" + std::string(option.value);
        out += ' ';
    }
    out += "|";
    for (const std::string_view operand : std::get<GivenArguments>(given).operands)
        out += " " + std::string(operand);
    return out;
}

TEST(OptionGrammar, ReadsBothFormsAndNamesWhatItCannot) {
    const struct {
        Args args;
        std::string read;
    } cases[] = {
        {{}, "|"},
        {{"--size", "2"}, "--size=2 |"},
        {{"--size=2"}, "--size=2 |"},
        {{"--size=a=b"}, "--size=a=b |"},
        {{"--size", "--flag"}, "--size=--flag |"}, // the next argument is the value
        {{"--size="}, "--size |"},                 // an empty value, for the program to judge
        {{"-f", "--flag", "x"}, "--flag --flag | x"},
        {{"a", "--name", "n", "b"}, "--name=n | a b"},
        {{"--", "--flag", "-x"}, "| --flag -x"},
        {{"--size"}, "error: --size needs a value"},
        {{"--flag", "--name"}, "error: --name needs a value"},
        {{"--flag=yes"}, "error: --flag takes no value"},
        {{"--sizes", "2"}, "error: unknown option '--sizes'"},
        {{"--bogus=2"}, "error: unknown option '--bogus'"},
        {{"-s"}, "error: unknown option '-s'"},
        {{"-"}, "error: unknown option '-'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Described(c.args), c.read) << (c.args.empty() ? "(none)" : c.args.front());
}

TEST(OptionGrammar, WholeNumbersOnlyInTheirRange) {
    EXPECT_EQ(WholeNumberIn(std::string_view("8"), 1, 8), 8);
    EXPECT_EQ(WholeNumberIn(std::string_view("1"), 1, 8), 1);
    for (const std::string_view bad : {"", "0", "9", "-1", "+2", " 2", "2 ", "2x", "0x2", "1e1"})
        EXPECT_EQ(WholeNumberIn(bad, 1, 8), std::nullopt) << "'" << bad << "'";
}

// Each program's parser: the window program's scale and the runner's frame limit
// given in both forms, and the same faults refused with the same words.
TEST(OptionGrammar, BothProgramsTakeBothForms) {
    for (const Args& args : {Args{"--scale", "3"}, Args{"--scale=3"}}) {
        const auto line = ParseCommandLine(args);
        ASSERT_TRUE(std::holds_alternative<CommandLine>(line)) << args.front();
        EXPECT_EQ(std::get<CommandLine>(line).scale, 3);
    }
    for (const Args& args : {Args{"--max-frames", "5", "--fail-alloc=2", "s.txt"},
                             Args{"--max-frames=5", "s.txt", "--fail-alloc", "2"},
                             Args{"--fail-alloc=2", "--max-frames=5", "--", "s.txt"}}) {
        const auto parsed = ParseScriptArguments(args);
        ASSERT_TRUE(std::holds_alternative<ScriptArguments>(parsed))
            << args.front() << ": " << std::get<std::string>(parsed);
        const ScriptArguments& got = std::get<ScriptArguments>(parsed);
        EXPECT_EQ(got.maxFrames, 5u);
        EXPECT_EQ(got.failAlloc, 2);
        EXPECT_EQ(got.script, "s.txt");
    }
    const auto named = ParseScriptArguments(
        Args{"--trace=t.json", "--shots", "d", "--wav=m.wav", "--", "-script"});
    ASSERT_TRUE(std::holds_alternative<ScriptArguments>(named));
    EXPECT_EQ(std::get<ScriptArguments>(named).trace, "t.json");
    EXPECT_EQ(std::get<ScriptArguments>(named).shots, "d");
    EXPECT_EQ(std::get<ScriptArguments>(named).wav, "m.wav");
    EXPECT_EQ(std::get<ScriptArguments>(named).script, "-script");
}

TEST(OptionGrammar, TheRunnerNamesWhatItCannotRead) {
    const struct {
        Args args;
        std::string error;
    } cases[] = {
        {{"s.txt", "--max-frames"}, "--max-frames needs a value"},
        {{"--max-frames=", "s.txt"}, "--max-frames takes a whole number, not ''"},
        {{"--max-frames", "-1", "s.txt"}, "--max-frames takes a whole number, not '-1'"},
        {{"--max-frames=5x", "s.txt"}, "--max-frames takes a whole number, not '5x'"},
        {{"--fail-alloc=0", "s.txt"}, "--fail-alloc takes a whole number from 1, not '0'"},
        {{"--fail-alloc", "99999999999", "s.txt"},
         "--fail-alloc takes a whole number from 1, not '99999999999'"},
        {{"--trace"}, "--trace needs a value"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--bogus", "s.txt"}, "unknown option '--bogus'"},
        {{"a.txt", "b.txt"}, "unexpected argument 'b.txt'"},
        {{"--max-frames", "5"}, "no script given"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseScriptArguments(c.args);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.error;
        EXPECT_EQ(std::get<std::string>(parsed), c.error);
    }
}

// As programs: every fault ends with 64 and its one line on standard error, before
// a window or a run; the forms that are right are taken (shown by --help's 0, and
// by the runner stopping at its frame limit).
TEST(OptionGrammar, TheProgramsEndWith64OnWhatTheyCannotRead) {
    const testing::TempFolder folder("option-grammar");
    folder.Write("run.txt", "type n\nframes 100000\n");
    const struct {
        const char* program;
        const char* name;
        const char* args;
        int code;
        std::string line;
    } cases[] = {
        {MORVA2_PROGRAM, "morva2", "--scale", kExitBadCommandLine, "--scale needs a value"},
        {MORVA2_PROGRAM, "morva2", "--scale=", kExitBadCommandLine,
         "--scale takes a whole number from 1 to 8, not ''"},
        {MORVA2_PROGRAM, "morva2", "--scale 0", kExitBadCommandLine,
         "--scale takes a whole number from 1 to 8, not '0'"},
        {MORVA2_PROGRAM, "morva2", "--scale=x", kExitBadCommandLine,
         "--scale takes a whole number from 1 to 8, not 'x'"},
        {MORVA2_PROGRAM, "morva2", "--window-path=gl", kExitBadCommandLine,
         "--window-path takes surface, renderer or auto, not 'gl'"},
        {MORVA2_PROGRAM, "morva2", "--fullscreen=yes", kExitBadCommandLine,
         "--fullscreen takes no value"},
        {MORVA2_PROGRAM, "morva2", "--max-frames=5", kExitBadCommandLine,
         "unknown option '--max-frames'"},
        {MORVA2_PROGRAM, "morva2", "--scale=2 --help", kExitNormal, ""},
        {MORVA2_PROGRAM, "morva2", "--scale 2 --window-path=surface --help", kExitNormal, ""},
        {RUNNER_PROGRAM, "morva2-script", "run.txt --max-frames", kExitBadCommandLine,
         "--max-frames needs a value"},
        {RUNNER_PROGRAM, "morva2-script", "--max-frames=five run.txt", kExitBadCommandLine,
         "--max-frames takes a whole number, not 'five'"},
        {RUNNER_PROGRAM, "morva2-script", "--fail-alloc 0 run.txt", kExitBadCommandLine,
         "--fail-alloc takes a whole number from 1, not '0'"},
        {RUNNER_PROGRAM, "morva2-script", "--scale=2 run.txt", kExitBadCommandLine,
         "unknown option '--scale'"},
        {RUNNER_PROGRAM, "morva2-script", "--max-frames=5 run.txt", kRunnerFrameLimit, ""},
        {RUNNER_PROGRAM, "morva2-script", "--max-frames 5 run.txt", kRunnerFrameLimit, ""},
    };
    for (const auto& c : cases) {
        const std::string command = "cd '" + folder.path.string() + "' && '" + c.program + "' " +
                                    c.args + " >/dev/null 2>err";
        EXPECT_EQ(testing::RunCommand(command), c.code) << c.name << " " << c.args;
        const std::string said = testing::ReadFile(folder / "err");
        if (c.line.empty()) {
            EXPECT_EQ(said, "") << c.name << " " << c.args;
        } else {
            EXPECT_EQ(said, std::string(c.name) + ": " + c.line + " (" + c.name +
                                " --help lists the options)\n")
                << c.args;
        }
    }
}

} // namespace
} // namespace morva
