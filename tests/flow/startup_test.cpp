// The start-up and shutdown flow, driven through a test machine: what is printed,
// which services are called in which order, and what each way out releases.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "flow/console_texts.h"
#include "flow/magazine.h"
#include "flow/program_run.h"
#include "platform/pc/exit_codes.h"
#include "tests/support/magazine_run.h"
#include "tests/support/test_machine.h"

namespace morva {
namespace {

using testing::Key;
using testing::ParseTrace;
using testing::RunToExit;
using testing::TempFolder;
using testing::TestMachine;
using testing::TraceEntry;
using testing::WriteBlankDataFile;

// A host's own end, as the runner's are: any code the program itself never uses.
constexpr int kRunnerEndForTest = 77;

using ProgramRun = testing::WholeRun;

// Runs the whole program once. keys: handed over as the program waits for them.
ProgramRun RunProgram(const std::string& name, const std::vector<Keystroke>& keys,
                      bool withDataFile = true, int failAlloc = 0, bool moduleOpens = true) {
    return testing::RunWholeProgram("flow-" + name, keys,
                                    {withDataFile, failAlloc, moduleOpens, {}});
}

std::vector<std::string> Ops(const ProgramRun& run, const std::vector<std::string>& wanted) {
    std::vector<std::string> ops;
    for (const TraceEntry& e : run.trace) {
        if (std::find(wanted.begin(), wanted.end(), e.op) != wanted.end()) {
            std::string text = e.op;
            if (e.op == "FreeBlock") text += " " + e.Field("block");
            if (e.op == "SetVideoMode") text += " " + e.Field("mode");
            ops.push_back(text);
        }
    }
    return ops;
}

const std::vector<std::string> kReleases = {"FreeBlock", "FreeModule", "CloseFile", "StopMusic",
                                            "SetVideoMode"};

TEST(Startup, PrintsTheNoticeAndIgnoresEveryKeyButYesOrNo) {
    const ProgramRun run = RunProgram("question", {Key("Enter"), Key("Esc"), Key("Up"), Key("5"),
                                                   Key("Space"), Key("n"), Key("x")});
    EXPECT_EQ(run.code, kExitNormal);
    EXPECT_EQ(run.console, kStartupNotice) << "nothing but the notice is printed";
    // What the user reads first and last: the title after blank lines, and the question.
    EXPECT_TRUE(run.console.starts_with("\n\r\n\nMORVA issue #2\n\r")) << run.console;
    EXPECT_TRUE(run.console.ends_with("\n\rSo, o'mighty user, with these facts in mind, do you "
                                      "want music? (Y/N)\n\r\n\n"))
        << run.console;
    // The sixth key of the question phase (n) ended it: five ignored keys before it.
    int keysBeforeAllocation = 0;
    for (const TraceEntry& e : run.trace) {
        if (e.op == "AllocBlock") break;
        if (e.op == "ReadKey") ++keysBeforeAllocation;
    }
    EXPECT_EQ(keysBeforeAllocation, 6);
}

TEST(Startup, WithNoMusicNoKitOperationIsCalledAndNoModuleLookedFor) {
    for (const char* answer : {"n", "Shift+n"}) {
        const ProgramRun run = RunProgram(std::string("nomusic") + answer, {Key(answer), Key("x")});
        EXPECT_EQ(run.code, kExitNormal);
        EXPECT_EQ(run.kitCalls, "") << answer;
        EXPECT_TRUE(Ops(run, {"SoundSetupDialog", "InitSoundDevice", "LoadModule", "StartMusic",
                              "StopMusic", "FreeModule"})
                        .empty());
    }
}

TEST(Startup, TheOrderOfTheOpeningStepsIsFixed) {
    const ProgramRun run = RunProgram("order", {Key("Shift+y"), Key("x")});
    const std::vector<std::string> expected = {
        "ShrinkProgramBlock", "SetTypematic", "PrintText",        "ReadKey",
        "AllocBlock",         "AllocBlock",   "SoundSetupDialog", "InitSoundDevice",
        "LoadModule",         "OpenReadOnly", "AllocBlock"};
    std::vector<std::string> opening;
    for (const TraceEntry& e : run.trace) {
        if (opening.size() == expected.size()) break;
        opening.push_back(e.op);
    }
    EXPECT_EQ(opening, expected);
    EXPECT_EQ(run.trace[0].Field("paragraphs"), "13750");
    EXPECT_EQ(run.trace[1].Field("delay"), "0");
    EXPECT_EQ(run.trace[1].Field("rate"), "5");
    EXPECT_EQ(run.trace[4].Field("paragraphs"), "3750");
    EXPECT_EQ(run.trace[8].Field("name"), "morva2.mod");
    EXPECT_EQ(run.trace[9].Field("name"), "MORVA002.DAT");
    EXPECT_EQ(run.trace[10].Field("paragraphs"), "1875");
}

TEST(Startup, NormalEndStopsMusicBeforeClosingAndReleasesEachBlockOnce) {
    const ProgramRun run = RunProgram("normal", {Key("y"), Key("x")});
    EXPECT_EQ(run.code, kExitNormal);
    EXPECT_EQ(run.kitCalls, "dialog init load start stop free ");
    const std::vector<std::string> expected = {"SetVideoMode 19", "FreeBlock 3", "SetVideoMode 18",
                                               "StopMusic",       "CloseFile",   "FreeBlock 1",
                                               "FreeBlock 2",     "FreeModule",  "SetVideoMode 3"};
    EXPECT_EQ(Ops(run, kReleases), expected);
    // The intro block goes back right after the intro, before music starts.
    std::vector<std::string> middle = Ops(run, {"FreeBlock", "StartMusic", "SetVideoMode"});
    EXPECT_EQ(middle[1], "FreeBlock 3");
    EXPECT_EQ(middle[2], "StartMusic");
    EXPECT_EQ(run.trace.back().op, "ExitProgram");
    EXPECT_EQ(run.trace.back().Field("code"), "0");
}

struct FailureCase {
    const char* name;
    const char* answer;
    bool withDataFile;
    int failAlloc;
    bool moduleOpens;
    std::string_view message; // the bytes printed after the notice
    int code;
    std::vector<std::string> releases;
};

// Names the case in test listings and failures.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupFailure : public ::testing::TestWithParam<FailureCase> {};

// What each way out prints, byte for byte.
constexpr std::string_view kNoMemory = "\n\rNo Memory could be allocated!\n\r";
constexpr std::string_view kNoModule = "\r\n\n\x07MORVA2.MOD not found!\r\n";
constexpr std::string_view kNoDataFile = "\r\nCan't open file!\r\n";

TEST_P(StartupFailure, PrintsItsMessageAndReleasesExactlyWhatTheWayOutNames) {
    const FailureCase& c = GetParam();
    const ProgramRun run =
        RunProgram(c.name, {Key(c.answer)}, c.withDataFile, c.failAlloc, c.moduleOpens);
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.console, std::string(kStartupNotice) + std::string(c.message));
    EXPECT_EQ(Ops(run, kReleases), c.releases) << "nothing else released, display untouched";
    EXPECT_EQ(run.trace.back().op, "ExitProgram");
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, StartupFailure,
    ::testing::Values(
        FailureCase{
            "FirstAllocation", "y", true, 1, true, kNoMemory, kExitNoMemoryArticleLines, {}},
        FailureCase{"SecondAllocation",
                    "y",
                    true,
                    2,
                    true,
                    kNoMemory,
                    kExitNoMemoryRawBuffer,
                    {"FreeBlock 1"}},
        FailureCase{"ModuleMissing", "y", true, 0, false, kNoModule, kExitModuleMissing, {}},
        FailureCase{"DataFileMissingWithMusic",
                    "y",
                    false,
                    0,
                    true,
                    kNoDataFile,
                    kExitDataFileMissing,
                    {"FreeBlock 1", "FreeBlock 2", "FreeModule"}},
        FailureCase{"DataFileMissingNoMusic",
                    "n",
                    false,
                    0,
                    true,
                    kNoDataFile,
                    kExitDataFileMissing,
                    {"FreeBlock 1", "FreeBlock 2"}},
        FailureCase{"ThirdAllocationWithMusic",
                    "y",
                    true,
                    3,
                    true,
                    kNoMemory,
                    kExitNoMemoryIntroBuffer,
                    {"FreeBlock 1", "FreeBlock 2", "FreeModule"}},
        FailureCase{"ThirdAllocationNoMusic",
                    "n",
                    true,
                    3,
                    true,
                    kNoMemory,
                    kExitNoMemoryIntroBuffer,
                    {"FreeBlock 1", "FreeBlock 2"}}),
    [](const ::testing::TestParamInfo<FailureCase>& p) { return p.param.name; });

TEST(Startup, ModuleMissingEndsBeforeTheDataFileIsLookedFor) {
    const ProgramRun run = RunProgram("modulefirst", {Key("y")}, true, 0, false);
    EXPECT_TRUE(Ops(run, {"OpenReadOnly"}).empty());
    EXPECT_EQ(run.kitCalls, "dialog init load ");
}

// Closing the window during the intro or in the menu ends like X in the menu.
TEST(Startup, ClosingTheWindowReleasesAsTheNormalEndDoes) {
    for (std::uint64_t quitFrame : {1, 0}) {
        const TempFolder folder("flow-close" + std::to_string(quitFrame));
        WriteBlankDataFile(folder);
        TestMachine machine(folder.path);
        machine.host.keysOnWait.push_back(Key("y"));
        machine.host.quitAtFrame = quitFrame;
        machine.host.quitWhenOutOfKeys = true;
        EXPECT_EQ(RunToExit(machine), kExitNormal);
        ProgramRun run;
        run.trace = ParseTrace(machine.trace.str());
        const auto releases = Ops(run, {"FreeBlock", "FreeModule", "CloseFile", "StopMusic"});
        if (quitFrame == 1) {
            // During the intro: music never started, the intro block is still held.
            EXPECT_EQ(releases, (std::vector<std::string>{"CloseFile", "FreeBlock 3", "FreeBlock 1",
                                                          "FreeBlock 2", "FreeModule"}));
            EXPECT_EQ(machine.kit.calls, "dialog init load free ");
        } else {
            EXPECT_EQ(releases,
                      (std::vector<std::string>{"FreeBlock 3", "StopMusic", "CloseFile",
                                                "FreeBlock 1", "FreeBlock 2", "FreeModule"}));
        }
        EXPECT_EQ(machine.memory.BlocksHeld(), 0u);
        EXPECT_EQ(machine.files.OpenCount(), 0u);
    }
}

// Every entry learns how the program ended the same way: a window closed before the
// screens (at the music question) is a normal end with nothing held, and a host's
// own end thrown before the flow begins is the code the program ends with.
TEST(ProgramRun, TheHostsEndsBecomeTheCode) {
    {
        TestMachine machine;
        machine.host.quitWhenOutOfKeys = true;
        EXPECT_EQ(RunToExit(machine), kExitNormal);
        EXPECT_NE(machine.host.console.find("(Y/N)"), std::string::npos) << "not at the question";
        EXPECT_EQ(machine.memory.BlocksHeld(), 0u);
    }
    {
        TestMachine machine;
        bool onThisMachine = false;
        const int code = RunProgramToExit(machine.pc, [&](const Magazine& magazine) {
            onThisMachine = &magazine.pc == &machine.pc;
            throw ProgramExit{kRunnerEndForTest};
        });
        EXPECT_EQ(code, kRunnerEndForTest);
        EXPECT_TRUE(onThisMachine);
        EXPECT_TRUE(machine.host.console.empty()) << "the flow began: " << machine.host.console;
    }
}

} // namespace
} // namespace morva
