#pragma once
// Return codes handed to DOS (and so to the shell) on each way out.
namespace morva {

inline constexpr int kExitNormal = 0;
inline constexpr int kExitNoMemoryArticleLines = 10; // first block refused
inline constexpr int kExitNoMemoryRawBuffer = 11;    // second block refused
inline constexpr int kExitNoMemoryIntroBuffer = 12;  // third block refused
inline constexpr int kExitModuleMissing = 13;        // morva2.mod did not open
inline constexpr int kExitDataFileMissing = 14;      // MORVA002.DAT did not open

} // namespace morva
