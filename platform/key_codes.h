#pragma once
// PC scan codes and the character codes BIOS service 00h gives with them, for a US
// layout without a keyboard driver. Shared by every host: the terminal, the window
// and the script all turn their input into these keystrokes.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/pc.h"

namespace morva {

namespace scan {
inline constexpr std::uint8_t kEsc = 0x01;
inline constexpr std::uint8_t kBackspace = 0x0E;
inline constexpr std::uint8_t kTab = 0x0F;
inline constexpr std::uint8_t kEnter = 0x1C;
inline constexpr std::uint8_t kGrave = 0x29; // the key left of 1, on every layout
inline constexpr std::uint8_t kX = 0x2D;
inline constexpr std::uint8_t kSpace = 0x39;
inline constexpr std::uint8_t kF1 = 0x3B;
inline constexpr std::uint8_t kHome = 0x47;
inline constexpr std::uint8_t kUp = 0x48;
inline constexpr std::uint8_t kPgUp = 0x49;
inline constexpr std::uint8_t kLeft = 0x4B;
inline constexpr std::uint8_t kRight = 0x4D;
inline constexpr std::uint8_t kEnd = 0x4F;
inline constexpr std::uint8_t kDown = 0x50;
inline constexpr std::uint8_t kPgDn = 0x51;
} // namespace scan

// The keystroke that typing the ASCII character c gives (with Shift where a US
// keyboard needs it); nothing for characters no key produces.
std::optional<Keystroke> KeystrokeForCharacter(char c);

// The keystroke for a key name: Up Down Left Right Enter Esc Space Grave PgUp PgDn
// Home End Tab Backspace, F1..F12, a..z, 0..9, KP0..KP9 (NumLock on), each optionally
// prefixed by "Shift+". Also "0xSS" for a bare scan code with character 0.
std::optional<Keystroke> KeystrokeForName(std::string_view name);

} // namespace morva
