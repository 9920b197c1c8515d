#pragma once
// The whole program in a test machine: a folder with a data file of zeros and a run to
// its end. For tests that link the flow library.
#include <memory>
#include <string>

#include "flow/magazine.h"
#include "tests/support/test_files.h"
#include "tests/support/test_machine.h"

namespace morva::testing {

// The size of the data file the program opens.
inline constexpr std::size_t kDataFileBytes = 50993;

// Writes a data file of zeros: every article slot blank.
inline void WriteBlankDataFile(const TempFolder& folder) {
    folder.Write("MORVA002.DAT", std::string(kDataFileBytes, '\0'));
}

// Runs the program on the machine until it exits; its exit code.
inline int RunToExit(TestMachine& machine) {
    auto magazine = std::make_unique<Magazine>(machine.pc);
    try {
        RunMagazine(*magazine);
    } catch (const ProgramExit& exit) {
        return exit.code;
    }
}

} // namespace morva::testing
