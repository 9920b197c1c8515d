#pragma once
// The exit codes of the programs, one table each: a table lists a program's codes
// (their values are platform/pc/exit_codes.h's) with what they mean, for its --help
// and as the README shows them.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/pc/exit_codes.h"

namespace morva {

struct ExitCodeRow {
    int code;
    std::string_view meaning;
};

// The magazine's own ways out, the same on every host; the page ends with these alone.
inline constexpr std::array<ExitCodeRow, 6> kMagazineExitCodes = {{
    {kExitNormal, "normal end (X in the menu, or the window closed)"},
    {kExitNoMemoryArticleLines, "no memory for the first block (article lines)"},
    {kExitNoMemoryRawBuffer, "no memory for the second block (raw article buffer)"},
    {kExitNoMemoryIntroBuffer, "no memory for the third block (intro buffer)"},
    {kExitModuleMissing, "morva2.mod not found (music on)"},
    {kExitDataFileMissing, "MORVA002.DAT could not be opened"},
}};

// The window program's own, after the magazine's.
inline constexpr std::array<ExitCodeRow, 9> kWindowOwnExitCodes = {{
    {kExitInputEnded, "the terminal's input ended before the question was answered"},
    {kExitNoDisplay, "no display to open a window on"},
    {kExitOutputFailed, "standard output could not be written (one line on standard error)"},
    {kExitDisplayLost, "the connection to the X server was lost (the window's settings kept)"},
    {kExitWindowDestroyed, "another program destroyed the window (the settings kept)"},
    {kExitWindowRefused, "the window could not be given its picture (no memory for it)"},
    {kExitBadCommandLine, "an option it does not know, or a bad value for one"},
    {kExitHangUp, "SIGHUP while the window is open (its terminal closed): ended as closing "
                  "the window does, the settings kept"},
    {kExitTerminated, "SIGTERM while the window is open: the same"},
}};

// The scripted runner's own, after the magazine's.
inline constexpr std::array<ExitCodeRow, 5> kRunnerOwnExitCodes = {{
    {kRunnerFrameLimit, "the --max-frames limit was reached"},
    {kRunnerScriptEnded,
     "the program waits for a key, the buffer is empty and the script has no lines left"},
    {kRunnerWriteFailed,
     "an output (a shot or dump, the trace, the recording, standard output) could not be "
     "written, or the --shots folder cannot be made; a line names the file"},
    {kExitBadCommandLine, "bad arguments, a SCRIPT that cannot be read, or --trace or --wav "
                          "onto an input or onto each other"},
    {kExitBadScript, "a script line it cannot read (it names the line)"},
}};

template <std::size_t First, std::size_t Second>
constexpr std::array<ExitCodeRow, First + Second>
JoinExitCodes(const std::array<ExitCodeRow, First>& first,
              const std::array<ExitCodeRow, Second>& second) {
    std::array<ExitCodeRow, First + Second> all{};
    for (std::size_t i = 0; i < First; ++i)
        all[i] = first[i];
    for (std::size_t i = 0; i < Second; ++i)
        all[First + i] = second[i];
    return all;
}

// morva2's table, and morva2-script's.
inline constexpr auto kWindowExitCodes = JoinExitCodes(kMagazineExitCodes, kWindowOwnExitCodes);
inline constexpr auto kRunnerExitCodes = JoinExitCodes(kMagazineExitCodes, kRunnerOwnExitCodes);

// The table as a usage text lists it: "Exit codes:", then a line a code in
// ascending order, each meaning wrapped to the width of a terminal.
std::string ExitCodeSection(std::span<const ExitCodeRow> table);

} // namespace morva
