// The intro inside the whole program: it reads no key, so keys pressed while it runs
// are the first the menu reads; and it runs alike with and without music.
#include <gtest/gtest.h>

#include "flow/magazine.h"
#include "tests/support/magazine_run.h"
#include "tests/support/test_machine.h"

namespace morva {
namespace {

using testing::Key;
using testing::TraceEntry;

using ProgramRun = testing::WholeRun;

// The program from the question (answered with answer) to X in the menu; pressed:
// keys that arrive at the given retraces.
ProgramRun RunMagazineWith(const std::string& name, Keystroke answer,
                           const std::multimap<std::uint64_t, Keystroke>& pressed) {
    return testing::RunWholeProgram("intro-" + name, {answer, Key("x")}, {.keysAtFrame = pressed});
}

// The trace from the intro's mode set to the start of the music or the menu's mode
// set, as op and fields.
std::vector<std::string> IntroPart(const ProgramRun& run) {
    std::vector<std::string> part;
    bool inIntro = false;
    for (const TraceEntry& e : run.trace) {
        if (e.op == "SetVideoMode" || e.op == "StartMusic") inIntro = e.Field("mode") == "19";
        if (inIntro) part.push_back(e.json.substr(e.json.find("\"op\"")));
    }
    return part;
}

TEST(IntroFlow, KeysPressedDuringTheIntroAreTheFirstTheMenuReads) {
    // Retrace 10 is in the zoom, 100 in the sweep, 200 in the fade.
    const ProgramRun run = RunMagazineWith(
        "keys", Key("n"), {{10, Key("Down")}, {100, Key("Right")}, {200, Key("Down")}});
    ASSERT_EQ(run.code, 0);
    for (const std::string& line : IntroPart(run)) {
        EXPECT_EQ(line.find("\"op\":\"ReadKey\""), std::string::npos) << line;
        EXPECT_EQ(line.find("\"op\":\"KeyWaiting\""), std::string::npos) << line;
    }
    std::vector<std::string> scans;
    for (const TraceEntry& e : run.trace)
        if (e.op == "ReadKey") scans.push_back(e.Field("scan"));
    // The answer, then the intro's three keys in order, then X.
    const std::vector<std::string> expected = {
        std::to_string(Key("n").scan), std::to_string(Key("Down").scan),
        std::to_string(Key("Right").scan), std::to_string(Key("Down").scan),
        std::to_string(Key("x").scan)};
    EXPECT_EQ(scans, expected);
}

TEST(IntroFlow, TheIntroIsTheSameWithAndWithoutMusic) {
    const ProgramRun silent = RunMagazineWith("silent", Key("n"), {});
    const ProgramRun music = RunMagazineWith("music", Key("y"), {});
    ASSERT_EQ(silent.code, 0);
    ASSERT_EQ(music.code, 0);
    const auto intro = IntroPart(silent);
    // Mode set, palette, 66 zoom retraces, 111 sweep and 63 fade passes at least.
    EXPECT_GT(intro.size(), 2u + 66u + 2u * 111u + 2u * 63u);
    EXPECT_EQ(intro, IntroPart(music));
}

} // namespace
} // namespace morva
