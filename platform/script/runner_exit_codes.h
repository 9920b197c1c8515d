#pragma once
// The scripted runner's own ways out, beside the program's codes: the host ends the
// run with ProgramExit and one of these.
namespace morva {

inline constexpr int kRunnerFrameLimit = 3;  // the --max-frames limit was reached
inline constexpr int kRunnerScriptEnded = 4; // waiting for a key with no script lines left
inline constexpr int kRunnerWriteFailed = 5; // an output could not be written

} // namespace morva
