// The golden frames: the runner takes a dump and a shot at each moment worth a look
// (the intro's zoom, sweep and fade, the menu at the top and at its end with the
// cursor in each column, the reader at rest, sliding both ways and at its end, the
// menu after Esc). Every dump must match its committed hash; where one does not,
// the shot of the same moment is compared pixel by pixel with the committed PNG.
//
// MORVA_GOLDEN_UPDATE=1 writes the references anew instead (tools/golden.sh --update).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tests/golden/golden_references.h"
#include "tests/support/runner_run.h"
#include "tests/support/test_files.h"

namespace morva::testing {
namespace {

namespace fs = std::filesystem;

struct GoldenRun {
    const char* name; // the folder of its shots and references
    const char* script;
};

constexpr GoldenRun kRuns[] = {
    {"intro", INTRO_SCRIPT},
    {"menu", GOLDEN_SOURCE_DIR "/menu.script"},
    {"reader", GOLDEN_SOURCE_DIR "/reader.script"},
};

const fs::path kReferences = fs::path(GOLDEN_SOURCE_DIR) / "reference";
const fs::path kHashFile = kReferences / "hashes.txt";
const fs::path kShots = GOLDEN_SHOTS_DIR;
constexpr const char* kUpdateHint = "after a meant change, run tools/golden.sh --update";

bool Updating() {
    const char* update = std::getenv("MORVA_GOLDEN_UPDATE");
    return update != nullptr && std::string(update) == "1";
}

// Runs the script in the run folder (data file and module); its shots and dumps go
// to golden_shots/RUN in the build folder, where they stay to be looked at.
int RunScript(const GoldenRun& run) {
    const fs::path shots = kShots / run.name;
    fs::remove_all(shots);
    fs::create_directories(kShots);
    return RunRunner(GOLDEN_RUN_DIR, {"--shots", shots.string(), run.script},
                     kShots / (std::string(run.name) + "-logs"))
        .code;
}

// Every dump of the finished runs, by name "RUN/NAME.vga".
HashTable HashTheDumps() {
    HashTable table;
    for (const GoldenRun& run : kRuns) {
        for (const auto& entry : fs::directory_iterator(kShots / run.name)) {
            if (entry.path().extension() != ".vga") continue;
            const std::string name = std::string(run.name) + "/" + entry.path().filename().string();
            table[name] = HashDump(ReadFile(entry.path()));
        }
    }
    return table;
}

// The shot taken with a dump: RUN/NAME.png beside RUN/NAME.vga.
std::string ShotOf(const std::string& dumpName) {
    return fs::path(dumpName).replace_extension(".png").string();
}

// Replaces the committed references with this run's hashes and shots.
void WriteReferences(const HashTable& table) {
    for (const GoldenRun& run : kRuns) {
        fs::remove_all(kReferences / run.name);
        fs::create_directories(kReferences / run.name);
    }
    for (const auto& entry : table) {
        const std::string shot = ShotOf(entry.first);
        fs::copy_file(kShots / shot, kReferences / shot, fs::copy_options::overwrite_existing);
    }
    WriteHashTable(kHashFile, table);
}

// Says how a dump's shot differs from its reference shot.
std::string DescribePixels(const std::string& dumpName) {
    const std::string shot = ShotOf(dumpName);
    const auto now = ReadRgbPng(kShots / shot);
    const auto reference = ReadRgbPng(kReferences / shot);
    if (!now || !reference) return "no shot " + shot + " to compare pixels with";
    if (now->width != reference->width || now->height != reference->height) {
        return shot + " is " + std::to_string(now->width) + "x" + std::to_string(now->height) +
               ", its reference " + std::to_string(reference->width) + "x" +
               std::to_string(reference->height);
    }
    const PixelDifference d = ComparePixels(*now, *reference);
    if (d.count == 0) return "every pixel of " + shot + " is as in its reference";
    return std::to_string(d.count) + " of " + std::to_string(now->width * now->height) +
           " pixels of " + shot + " differ, the first at (" + std::to_string(d.x) + ", " +
           std::to_string(d.y) + "): now " + d.now + ", reference " + d.reference;
}

TEST(GoldenFrames, EveryDumpMatchesItsReference) {
    for (const GoldenRun& run : kRuns)
        ASSERT_EQ(RunScript(run), 0)
            << run.script << ": "
            << ReadFile(kShots / (std::string(run.name) + "-logs") / "stderr.txt");
    const HashTable now = HashTheDumps();
    ASSERT_FALSE(now.empty());
    if (Updating()) {
        WriteReferences(now);
        return;
    }

    const HashTable reference = ReadHashTable(kHashFile);
    for (const auto& [name, hashes] : now) {
        const auto found = reference.find(name);
        if (found == reference.end()) {
            ADD_FAILURE() << name << " has no reference; " << kUpdateHint;
            continue;
        }
        if (hashes == found->second) continue;
        ADD_FAILURE() << name << " differs from its reference in its "
                      << DifferingParts(hashes, found->second) << "; " << DescribePixels(name)
                      << ". This run's shots are in " << (kShots / ShotOf(name)).parent_path()
                      << "; " << kUpdateHint;
    }
    for (const auto& entry : reference)
        EXPECT_TRUE(now.contains(entry.first))
            << entry.first << " has a reference but no run took it; " << kUpdateHint;
}

} // namespace
} // namespace morva::testing
