#pragma once
// The whole program in a test machine: a folder with a data file of zeros and a run to
// its end. For tests that link the flow library.
#include <string>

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

} // namespace morva::testing
