#pragma once
// The whole program in a test machine: a folder with a data file of zeros and a run to
// its end. For tests that link the flow library.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "articles/article_directory.h"
#include "flow/program_run.h"
#include "tests/support/test_files.h"
#include "tests/support/test_machine.h"

namespace morva::testing {

// Writes a data file of zeros: every article slot blank.
inline void WriteBlankDataFile(const TempFolder& folder) {
    folder.Write("MORVA002.DAT", std::string(kDataFileSize, '\0'));
}

// Runs the program on the machine until it exits, as the programs do; its exit code.
inline int RunToExit(TestMachine& machine) {
    return RunProgramToExit(machine.pc);
}

// What one whole run shows: the exit code, the console, the trace and the kit's calls.
struct WholeRun {
    int code = -1;
    std::string console;
    std::vector<TraceEntry> trace;
    std::string kitCalls;
};

// How the machine of a whole run is set up beside the keys.
struct WholeRunSetup {
    bool withDataFile = true; // a blank data file in the run's folder
    int failAlloc = 0;        // the memory-block request that fails (0: none)
    bool moduleOpens = true;  // whether the kit finds the module
    std::multimap<std::uint64_t, Keystroke> keysAtFrame; // keys put in as retraces pass
};

// Runs the program to its end in a folder of its own (named after `name`); `keys` are
// handed over one at a time as it waits for them.
inline WholeRun RunWholeProgram(const std::string& name, const std::vector<Keystroke>& keys,
                                const WholeRunSetup& setup = {}) {
    const TempFolder folder("whole-run-" + name);
    if (setup.withDataFile) WriteBlankDataFile(folder);
    TestMachine machine(folder.path, setup.failAlloc);
    machine.kit.moduleOpens = setup.moduleOpens;
    machine.host.keysOnWait.assign(keys.begin(), keys.end());
    machine.host.keysAtFrame = setup.keysAtFrame;
    WholeRun run;
    run.code = RunToExit(machine);
    run.console = machine.host.console;
    run.trace = ParseTrace(machine.trace.str());
    run.kitCalls = machine.kit.calls;
    return run;
}

} // namespace morva::testing
