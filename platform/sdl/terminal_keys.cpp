#include "platform/sdl/terminal_keys.h"

#include <optional>

#include "platform/pc/key_codes.h"

namespace morva {

namespace {

constexpr char kEscape = 0x1B;

Keystroke Gray(std::uint8_t scan) {
    return Keystroke{scan, 0};
}

// The final byte of "ESC [ ... X" or "ESC O X".
std::optional<Keystroke> CursorKeyFor(char final) {
    switch (final) {
    case 'A': return Gray(scan::kUp);
    case 'B': return Gray(scan::kDown);
    case 'C': return Gray(scan::kRight);
    case 'D': return Gray(scan::kLeft);
    case 'H': return Gray(scan::kHome);
    case 'F': return Gray(scan::kEnd);
    case 'Z': return Keystroke{scan::kTab, 0}; // Shift+Tab
    default: return std::nullopt;
    }
}

// The number of "ESC [ n ~" (the editing keys of a VT220 keypad).
std::optional<Keystroke> EditingKeyFor(int number) {
    switch (number) {
    case 1:
    case 7: return Gray(scan::kHome);
    case 2: return Gray(scan::kInsert);
    case 3: return Gray(scan::kDelete);
    case 4:
    case 8: return Gray(scan::kEnd);
    case 5: return Gray(scan::kPgUp);
    case 6: return Gray(scan::kPgDn);
    default: return std::nullopt;
    }
}

// Control characters other than Enter, Tab, Esc and Backspace come from Ctrl and a
// letter: the letter's scan code with the control code.
std::optional<Keystroke> ControlKeyFor(unsigned char c) {
    if (c < 1 || c > 26) return std::nullopt;
    const auto letter = KeystrokeForCharacter(static_cast<char>('a' + c - 1));
    if (!letter) return std::nullopt;
    return Keystroke{letter->scan, c};
}

// Reads a control sequence after "ESC [" from position i; returns its keystroke, if
// any, and moves i past it.
std::optional<Keystroke> ReadControlSequence(std::string_view bytes, std::size_t& i) {
    int firstNumber = 0;
    bool inFirst = true;
    while (i < bytes.size()) {
        const char c = bytes[i++];
        if (c >= '0' && c <= '9') {
            if (inFirst) firstNumber = firstNumber * 10 + (c - '0');
        } else if (c == ';') {
            inFirst = false; // modifier parameters are not looked at
        } else if (c >= 0x20 && c <= 0x3F) {
            // other parameter and intermediate bytes
        } else {
            if (c == '~') return EditingKeyFor(firstNumber);
            return CursorKeyFor(c);
        }
    }
    return std::nullopt; // cut off: nothing
}

std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

std::vector<Keystroke> DecodeTerminalBytes(std::string_view bytes) {
    std::vector<Keystroke> keys;
    auto add = [&keys](std::optional<Keystroke> key) {
        if (key) keys.push_back(*key);
    };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i++]);
        if (c == kEscape && i < bytes.size() && bytes[i] == '[') {
            ++i;
            add(ReadControlSequence(bytes, i));
        } else if (c == kEscape && i + 1 < bytes.size() && bytes[i] == 'O') {
            add(CursorKeyFor(bytes[i + 1]));
            i += 2;
        } else if (c >= 0x80) {
            i += Utf8Length(c) - 1; // a character no PC key types
        } else if (auto key = KeystrokeForCharacter(static_cast<char>(c))) {
            keys.push_back(*key);
        } else {
            add(ControlKeyFor(c));
        }
    }
    return keys;
}

} // namespace morva
