#pragma once
// Every code a run of the magazine ends with, handed to DOS and so to the shell, in
// one place so that no two ways out share a value: the magazine's own (the same on
// every host), the window program's, the scripted runner's, and the command line's.
// The programs' tables of what each means (for --help) are app/exit_codes.h's.
namespace morva {

// The magazine's own ways out.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitNoMemoryArticleLines = 10; // first block refused
inline constexpr int kExitNoMemoryRawBuffer = 11;    // second block refused
inline constexpr int kExitNoMemoryIntroBuffer = 12;  // third block refused
inline constexpr int kExitModuleMissing = 13;        // morva2.mod did not open
inline constexpr int kExitDataFileMissing = 14;      // MORVA002.DAT did not open

// The window program's. Standard input ended (a closed pipe, a hung-up terminal)
// before the console question had its answer.
inline constexpr int kExitInputEnded = 15;
// No display could be opened at start-up (no X server or Wayland compositor).
inline constexpr int kExitNoDisplay = 16;
// What the program printed on standard output (the console, --help) did not all
// get there: a full disk, a closed pipe.
inline constexpr int kExitOutputFailed = 17;
// The connection to the X server was lost (the server ended or was killed).
inline constexpr int kExitDisplayLost = 18;
// The window was destroyed by another program (xdotool windowclose, xkill -id).
inline constexpr int kExitWindowDestroyed = 19;
// The window could not be given its picture (its surface refused: no memory for it).
inline constexpr int kExitWindowRefused = 20;
// SIGHUP (the terminal closed) and SIGTERM while the window is open end the program
// as closing the window does, the window's settings kept, with the shell's codes
// for them: 128 and the signal's number.
inline constexpr int kExitHangUp = 129;
inline constexpr int kExitTerminated = 143;

// The scripted runner's: its host ends the run with ProgramExit and one of these.
inline constexpr int kRunnerFrameLimit = 3;  // the --max-frames limit was reached
inline constexpr int kRunnerScriptEnded = 4; // waiting for a key with no script lines left
inline constexpr int kRunnerWriteFailed = 5; // an output could not be written

// A command line the program cannot read (as sysexits' EX_USAGE).
inline constexpr int kExitBadCommandLine = 64;
// A script line the runner cannot read (as sysexits' EX_DATAERR).
inline constexpr int kExitBadScript = 65;

} // namespace morva
