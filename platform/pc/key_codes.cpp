#include "platform/pc/key_codes.h"

#include <cctype>

namespace morva {

namespace {

const KeyRow* RowWhere(auto matches) {
    for (const KeyRow& row : kKeyTable) {
        if (matches(row)) return &row;
    }
    return nullptr;
}

std::uint8_t CharacterFor(const KeyRow& row, KeyModifiers modifiers) {
    const bool shift = modifiers.shift;
    switch (row.kind) {
    case KeyKind::Letter: {
        if (modifiers.ctrl) return static_cast<std::uint8_t>(row.plain - 'a' + 1);
        return shift != modifiers.capsLock ? row.shifted : row.plain;
    }
    case KeyKind::Printable: return shift ? row.shifted : row.plain;
    case KeyKind::Fixed: return row.plain;
    case KeyKind::Keypad: return (modifiers.numLock && !shift) ? row.plain : 0;
    case KeyKind::Gray:
    case KeyKind::Function: return 0;
    }
    return 0;
}

Keystroke KeystrokeFor(const KeyRow& row, KeyModifiers modifiers) {
    if (row.kind == KeyKind::Function) {
        return Keystroke{modifiers.shift ? row.shifted : row.scan, 0};
    }
    // With Alt held BIOS gives the scan code alone; Ctrl keeps only the letters'
    // control codes.
    if (modifiers.alt) return Keystroke{row.scan, 0};
    if (modifiers.ctrl && row.kind != KeyKind::Letter) return Keystroke{row.scan, 0};
    return Keystroke{row.scan, CharacterFor(row, modifiers)};
}

std::optional<Keystroke> ParseHexScan(std::string_view name) {
    if (name.size() != 4 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X')) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : name.substr(2)) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 16 + (std::isdigit(static_cast<unsigned char>(c))
                                  ? c - '0'
                                  : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    return Keystroke{static_cast<std::uint8_t>(value), 0};
}

// The name of the key that types a control character a terminal or a script sends.
std::string_view ControlKeyName(char c) {
    switch (c) {
    case ' ': return "Space";
    case '\r':
    case '\n': return "Enter";
    case '\t': return "Tab";
    case 0x1B: return "Esc";
    case 0x08:
    case 0x7F: return "Backspace";
    default: return {};
    }
}

} // namespace

std::optional<Keystroke> KeystrokeForUsbKey(int usage, KeyModifiers modifiers) {
    const KeyRow* row = RowWhere([usage](const KeyRow& r) { return r.usage == usage; });
    if (!row) return std::nullopt;
    return KeystrokeFor(*row, modifiers);
}

std::optional<Keystroke> KeystrokeForCharacter(char c) {
    if (const std::string_view name = ControlKeyName(c); !name.empty()) {
        return KeystrokeForName(name);
    }
    const auto code = static_cast<std::uint8_t>(c);
    const KeyRow* row = RowWhere([code](const KeyRow& r) {
        const bool typed = r.kind == KeyKind::Letter || r.kind == KeyKind::Printable;
        return typed && code >= 0x20 && (r.plain == code || r.shifted == code);
    });
    if (!row) return std::nullopt;
    return Keystroke{row->scan, code};
}

std::optional<Keystroke> KeystrokeForName(std::string_view name) {
    if (auto hex = ParseHexScan(name)) return hex;
    KeyModifiers modifiers;
    modifiers.numLock = true; // keypad digits are named by the digit they type
    constexpr std::string_view kShift = "Shift+";
    if (name.substr(0, kShift.size()) == kShift) {
        modifiers.shift = true;
        name.remove_prefix(kShift.size());
    }
    if (name.empty()) return std::nullopt;
    const KeyRow* row = RowWhere([name](const KeyRow& r) { return r.name == name; });
    if (!row) return std::nullopt;
    return KeystrokeFor(*row, modifiers);
}

} // namespace morva
