#pragma once
// Return codes of the window program's own ways out, beside the program's (0, 10..14).
namespace morva {

// Standard input ended (a closed pipe, a hung-up terminal) before the console
// question had its answer.
inline constexpr int kExitInputEnded = 15;
// No display could be opened at start-up (no X server or Wayland compositor).
inline constexpr int kExitNoDisplay = 16;
// What the program printed on standard output (the console, --help) did not all
// get there: a full disk, a closed pipe.
inline constexpr int kExitOutputFailed = 17;

} // namespace morva
