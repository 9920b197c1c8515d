#pragma once
// The keyboard, once: every key of a PC keyboard with its USB HID usage (keyboard
// page; SDL's scan codes and the browser's key codes stand for the same), its scan
// code by position, the character codes of the US layout as BIOS service 00h gives
// them without a keyboard driver, the name the script calls it by and the browser's
// name for its place. The window, the page (through the table the build makes from
// this one), the terminal and the script all look their keys up here.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/pc/pc.h"

namespace morva {

enum class KeyKind : std::uint8_t {
    Letter,    // character code by Shift and Caps Lock; Ctrl gives the control code
    Printable, // character code by Shift
    Fixed,     // the same character code with and without Shift (Enter, Esc, ...)
    Gray,      // cursor and editing keys: character 0
    Keypad,    // a digit (or '.') with NumLock on and no Shift, else character 0
    Function,  // character 0; Shift gives the shifted scan code
};

struct KeyRow {
    int usage; // USB HID usage, keyboard page
    std::uint8_t scan;
    std::uint8_t plain;
    std::uint8_t shifted; // the Shift character, or the Shift scan code of a function key
    KeyKind kind;
    std::string_view name; // the script's name for the key; empty for keys it does not name
    // The browser's name for the key's place (KeyboardEvent.code); empty where the
    // browser names the place otherwise (the ISO key by Enter reports "Backslash").
    std::string_view code;
};

// Set-1 make codes of the PC/AT keyboard by position. The gray keys of the
// enhanced keyboard share the codes of their keypad twins.
inline constexpr KeyRow kKeyTable[] = {
    {0x29, 0x01, 0x1B, 0x1B, KeyKind::Fixed, "Esc", "Escape"},
    {0x1E, 0x02, '1', '!', KeyKind::Printable, "1", "Digit1"},
    {0x1F, 0x03, '2', '@', KeyKind::Printable, "2", "Digit2"},
    {0x20, 0x04, '3', '#', KeyKind::Printable, "3", "Digit3"},
    {0x21, 0x05, '4', '$', KeyKind::Printable, "4", "Digit4"},
    {0x22, 0x06, '5', '%', KeyKind::Printable, "5", "Digit5"},
    {0x23, 0x07, '6', '^', KeyKind::Printable, "6", "Digit6"},
    {0x24, 0x08, '7', '&', KeyKind::Printable, "7", "Digit7"},
    {0x25, 0x09, '8', '*', KeyKind::Printable, "8", "Digit8"},
    {0x26, 0x0A, '9', '(', KeyKind::Printable, "9", "Digit9"},
    {0x27, 0x0B, '0', ')', KeyKind::Printable, "0", "Digit0"},
    {0x2D, 0x0C, '-', '_', KeyKind::Printable, "", "Minus"},
    {0x2E, 0x0D, '=', '+', KeyKind::Printable, "", "Equal"},
    {0x2A, 0x0E, 0x08, 0x08, KeyKind::Fixed, "Backspace", "Backspace"},
    {0x2B, 0x0F, 0x09, 0x00, KeyKind::Printable, "Tab", "Tab"},
    {0x14, 0x10, 'q', 'Q', KeyKind::Letter, "q", "KeyQ"},
    {0x1A, 0x11, 'w', 'W', KeyKind::Letter, "w", "KeyW"},
    {0x08, 0x12, 'e', 'E', KeyKind::Letter, "e", "KeyE"},
    {0x15, 0x13, 'r', 'R', KeyKind::Letter, "r", "KeyR"},
    {0x17, 0x14, 't', 'T', KeyKind::Letter, "t", "KeyT"},
    {0x1C, 0x15, 'y', 'Y', KeyKind::Letter, "y", "KeyY"},
    {0x18, 0x16, 'u', 'U', KeyKind::Letter, "u", "KeyU"},
    {0x0C, 0x17, 'i', 'I', KeyKind::Letter, "i", "KeyI"},
    {0x12, 0x18, 'o', 'O', KeyKind::Letter, "o", "KeyO"},
    {0x13, 0x19, 'p', 'P', KeyKind::Letter, "p", "KeyP"},
    {0x2F, 0x1A, '[', '{', KeyKind::Printable, "", "BracketLeft"},
    {0x30, 0x1B, ']', '}', KeyKind::Printable, "", "BracketRight"},
    {0x28, 0x1C, 0x0D, 0x0D, KeyKind::Fixed, "Enter", "Enter"},
    {0x04, 0x1E, 'a', 'A', KeyKind::Letter, "a", "KeyA"},
    {0x16, 0x1F, 's', 'S', KeyKind::Letter, "s", "KeyS"},
    {0x07, 0x20, 'd', 'D', KeyKind::Letter, "d", "KeyD"},
    {0x09, 0x21, 'f', 'F', KeyKind::Letter, "f", "KeyF"},
    {0x0A, 0x22, 'g', 'G', KeyKind::Letter, "g", "KeyG"},
    {0x0B, 0x23, 'h', 'H', KeyKind::Letter, "h", "KeyH"},
    {0x0D, 0x24, 'j', 'J', KeyKind::Letter, "j", "KeyJ"},
    {0x0E, 0x25, 'k', 'K', KeyKind::Letter, "k", "KeyK"},
    {0x0F, 0x26, 'l', 'L', KeyKind::Letter, "l", "KeyL"},
    {0x33, 0x27, ';', ':', KeyKind::Printable, "", "Semicolon"},
    {0x34, 0x28, '\'', '"', KeyKind::Printable, "", "Quote"},
    {0x35, 0x29, '`', '~', KeyKind::Printable, "Grave", "Backquote"},
    {0x31, 0x2B, '\\', '|', KeyKind::Printable, "", "Backslash"},
    {0x32, 0x2B, '\\', '|', KeyKind::Printable, "", ""}, // the ISO key by Enter
    {0x1D, 0x2C, 'z', 'Z', KeyKind::Letter, "z", "KeyZ"},
    {0x1B, 0x2D, 'x', 'X', KeyKind::Letter, "x", "KeyX"},
    {0x06, 0x2E, 'c', 'C', KeyKind::Letter, "c", "KeyC"},
    {0x19, 0x2F, 'v', 'V', KeyKind::Letter, "v", "KeyV"},
    {0x05, 0x30, 'b', 'B', KeyKind::Letter, "b", "KeyB"},
    {0x11, 0x31, 'n', 'N', KeyKind::Letter, "n", "KeyN"},
    {0x10, 0x32, 'm', 'M', KeyKind::Letter, "m", "KeyM"},
    {0x36, 0x33, ',', '<', KeyKind::Printable, "", "Comma"},
    {0x37, 0x34, '.', '>', KeyKind::Printable, "", "Period"},
    {0x38, 0x35, '/', '?', KeyKind::Printable, "", "Slash"},
    {0x55, 0x37, '*', '*', KeyKind::Fixed, "", "NumpadMultiply"},
    {0x2C, 0x39, ' ', ' ', KeyKind::Fixed, "Space", "Space"},
    {0x3A, 0x3B, 0, 0x54, KeyKind::Function, "F1", "F1"},
    {0x3B, 0x3C, 0, 0x55, KeyKind::Function, "F2", "F2"},
    {0x3C, 0x3D, 0, 0x56, KeyKind::Function, "F3", "F3"},
    {0x3D, 0x3E, 0, 0x57, KeyKind::Function, "F4", "F4"},
    {0x3E, 0x3F, 0, 0x58, KeyKind::Function, "F5", "F5"},
    {0x3F, 0x40, 0, 0x59, KeyKind::Function, "F6", "F6"},
    {0x40, 0x41, 0, 0x5A, KeyKind::Function, "F7", "F7"},
    {0x41, 0x42, 0, 0x5B, KeyKind::Function, "F8", "F8"},
    {0x42, 0x43, 0, 0x5C, KeyKind::Function, "F9", "F9"},
    {0x43, 0x44, 0, 0x5D, KeyKind::Function, "F10", "F10"},
    {0x44, 0x85, 0, 0x87, KeyKind::Function, "F11", "F11"},
    {0x45, 0x86, 0, 0x88, KeyKind::Function, "F12", "F12"},
    {0x5F, 0x47, '7', 0, KeyKind::Keypad, "KP7", "Numpad7"},
    {0x60, 0x48, '8', 0, KeyKind::Keypad, "KP8", "Numpad8"},
    {0x61, 0x49, '9', 0, KeyKind::Keypad, "KP9", "Numpad9"},
    {0x56, 0x4A, '-', '-', KeyKind::Fixed, "", "NumpadSubtract"},
    {0x5C, 0x4B, '4', 0, KeyKind::Keypad, "KP4", "Numpad4"},
    {0x5D, 0x4C, '5', 0, KeyKind::Keypad, "KP5", "Numpad5"},
    {0x5E, 0x4D, '6', 0, KeyKind::Keypad, "KP6", "Numpad6"},
    {0x57, 0x4E, '+', '+', KeyKind::Fixed, "", "NumpadAdd"},
    {0x59, 0x4F, '1', 0, KeyKind::Keypad, "KP1", "Numpad1"},
    {0x5A, 0x50, '2', 0, KeyKind::Keypad, "KP2", "Numpad2"},
    {0x5B, 0x51, '3', 0, KeyKind::Keypad, "KP3", "Numpad3"},
    {0x62, 0x52, '0', 0, KeyKind::Keypad, "KP0", "Numpad0"},
    {0x63, 0x53, '.', 0, KeyKind::Keypad, "", "NumpadDecimal"},
    {0x58, 0x1C, 0x0D, 0x0D, KeyKind::Fixed, "", "NumpadEnter"},
    {0x54, 0x35, '/', '/', KeyKind::Fixed, "", "NumpadDivide"},
    {0x64, 0x56, '\\', '|', KeyKind::Printable, "", "IntlBackslash"}, // the ISO key by Z
    {0x4A, 0x47, 0, 0, KeyKind::Gray, "Home", "Home"},
    {0x52, 0x48, 0, 0, KeyKind::Gray, "Up", "ArrowUp"},
    {0x4B, 0x49, 0, 0, KeyKind::Gray, "PgUp", "PageUp"},
    {0x50, 0x4B, 0, 0, KeyKind::Gray, "Left", "ArrowLeft"},
    {0x4F, 0x4D, 0, 0, KeyKind::Gray, "Right", "ArrowRight"},
    {0x4D, 0x4F, 0, 0, KeyKind::Gray, "End", "End"},
    {0x51, 0x50, 0, 0, KeyKind::Gray, "Down", "ArrowDown"},
    {0x4E, 0x51, 0, 0, KeyKind::Gray, "PgDn", "PageDown"},
    {0x49, 0x52, 0, 0, KeyKind::Gray, "Insert", "Insert"},
    {0x4C, 0x53, 0, 0, KeyKind::Gray, "Delete", "Delete"},
};

// The scan code of the key the table names so.
consteval std::uint8_t ScanCodeNamed(std::string_view name) {
    for (const KeyRow& row : kKeyTable) {
        if (row.name == name) return row.scan;
    }
    throw "no key of that name";
}

// The keys the program and the hosts refer to by scan code.
namespace scan {
inline constexpr std::uint8_t kEsc = ScanCodeNamed("Esc");
inline constexpr std::uint8_t kBackspace = ScanCodeNamed("Backspace");
inline constexpr std::uint8_t kTab = ScanCodeNamed("Tab");
inline constexpr std::uint8_t kEnter = ScanCodeNamed("Enter");
inline constexpr std::uint8_t kGrave = ScanCodeNamed("Grave"); // the key left of 1, on every layout
inline constexpr std::uint8_t kX = ScanCodeNamed("x");
inline constexpr std::uint8_t kSpace = ScanCodeNamed("Space");
inline constexpr std::uint8_t kF1 = ScanCodeNamed("F1");
inline constexpr std::uint8_t kHome = ScanCodeNamed("Home");
inline constexpr std::uint8_t kUp = ScanCodeNamed("Up");
inline constexpr std::uint8_t kPgUp = ScanCodeNamed("PgUp");
inline constexpr std::uint8_t kLeft = ScanCodeNamed("Left");
inline constexpr std::uint8_t kRight = ScanCodeNamed("Right");
inline constexpr std::uint8_t kEnd = ScanCodeNamed("End");
inline constexpr std::uint8_t kDown = ScanCodeNamed("Down");
inline constexpr std::uint8_t kPgDn = ScanCodeNamed("PgDn");
inline constexpr std::uint8_t kInsert = ScanCodeNamed("Insert");
inline constexpr std::uint8_t kDelete = ScanCodeNamed("Delete");
} // namespace scan

struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool capsLock = false;
    bool numLock = false;
};

// The keystroke for a key going down with the given modifier and lock state;
// nothing for keys that type nothing by themselves (Shift, Ctrl, Alt, the locks)
// and for keys a PC keyboard does not have.
std::optional<Keystroke> KeystrokeForUsbKey(int usage, KeyModifiers modifiers);

// The keystroke that typing the ASCII character c gives (with Shift where a US
// keyboard needs it); nothing for characters no key produces.
std::optional<Keystroke> KeystrokeForCharacter(char c);

// The keystroke for a key's name in the table (Up, Enter, Grave, F1, a, 0, KP8,
// ...; keypad digits with NumLock on), optionally prefixed by "Shift+". Also
// "0xSS" for a bare scan code with character 0.
std::optional<Keystroke> KeystrokeForName(std::string_view name);

} // namespace morva
