#pragma once
// Bytes typed at a terminal as PC keystrokes: ASCII by the US layout, control
// characters, and the terminal's escape sequences for the cursor and paging keys.
#include <string_view>
#include <vector>

#include "platform/pc/pc.h"

namespace morva {

// Decodes one chunk of input as it arrived. A lone ESC is the Esc key; sequences a
// PC keyboard has no key for, and bytes outside ASCII, give nothing.
std::vector<Keystroke> DecodeTerminalBytes(std::string_view bytes);

} // namespace morva
