#pragma once
// The menu block's layout, as the program holds it and menuc writes it: the page
// rows (a TextLine each), the header line and the end bytes FF 00 00 FE; and the
// entry table beside it, two words a page row.
#include <cstddef>

#include "screen/text_window.h"

namespace morva {

inline constexpr std::size_t kMenuRows = 29;
inline constexpr std::size_t kMenuHeaderLength = 42;
inline constexpr std::size_t kMenuEndBytes = 4;
inline constexpr std::size_t kMenuBlockSize =
    kMenuRows * kLineGlyphs + kMenuHeaderLength + kMenuEndBytes;
inline constexpr std::size_t kMenuEntryWords = 2 * kMenuRows;

} // namespace morva
