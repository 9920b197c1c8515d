#include "platform/key_codes.h"

#include <array>
#include <cctype>
#include <string>

namespace morva {

namespace {

struct CharacterKey {
    char plain;
    char shifted;
    std::uint8_t scan;
};

// The US layout's character keys by scan code.
constexpr std::array<CharacterKey, 47> kCharacterKeys = {{
    {'1', '!', 0x02}, {'2', '@', 0x03},  {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08},  {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D},  {'q', 'Q', 0x10}, {'w', 'W', 0x11}, {'e', 'E', 0x12},
    {'r', 'R', 0x13}, {'t', 'T', 0x14},  {'y', 'Y', 0x15}, {'u', 'U', 0x16}, {'i', 'I', 0x17},
    {'o', 'O', 0x18}, {'p', 'P', 0x19},  {'[', '{', 0x1A}, {']', '}', 0x1B}, {'a', 'A', 0x1E},
    {'s', 'S', 0x1F}, {'d', 'D', 0x20},  {'f', 'F', 0x21}, {'g', 'G', 0x22}, {'h', 'H', 0x23},
    {'j', 'J', 0x24}, {'k', 'K', 0x25},  {'l', 'L', 0x26}, {';', ':', 0x27}, {'\'', '"', 0x28},
    {'`', '~', 0x29}, {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F}, {'b', 'B', 0x30},  {'n', 'N', 0x31}, {'m', 'M', 0x32}, {',', '<', 0x33},
    {'.', '>', 0x34}, {'/', '?', 0x35},
}};

struct NamedKey {
    std::string_view name;
    Keystroke plain;
    Keystroke shifted;
};

// Keys without a printable character of their own. Gray cursor keys give character 0
// with and without Shift; keypad digits are the NumLock-on form.
constexpr std::array<NamedKey, 36> kNamedKeys = {{
    {"Up", {0x48, 0}, {0x48, 0}},          {"Down", {0x50, 0}, {0x50, 0}},
    {"Left", {0x4B, 0}, {0x4B, 0}},        {"Right", {0x4D, 0}, {0x4D, 0}},
    {"PgUp", {0x49, 0}, {0x49, 0}},        {"PgDn", {0x51, 0}, {0x51, 0}},
    {"Home", {0x47, 0}, {0x47, 0}},        {"End", {0x4F, 0}, {0x4F, 0}},
    {"Enter", {0x1C, 0x0D}, {0x1C, 0x0D}}, {"Esc", {0x01, 0x1B}, {0x01, 0x1B}},
    {"Space", {0x39, 0x20}, {0x39, 0x20}}, {"Grave", {0x29, '`'}, {0x29, '~'}},
    {"Tab", {0x0F, 0x09}, {0x0F, 0x00}},   {"Backspace", {0x0E, 0x08}, {0x0E, 0x08}},
    {"F1", {0x3B, 0}, {0x54, 0}},          {"F2", {0x3C, 0}, {0x55, 0}},
    {"F3", {0x3D, 0}, {0x56, 0}},          {"F4", {0x3E, 0}, {0x57, 0}},
    {"F5", {0x3F, 0}, {0x58, 0}},          {"F6", {0x40, 0}, {0x59, 0}},
    {"F7", {0x41, 0}, {0x5A, 0}},          {"F8", {0x42, 0}, {0x5B, 0}},
    {"F9", {0x43, 0}, {0x5C, 0}},          {"F10", {0x44, 0}, {0x5D, 0}},
    {"F11", {0x85, 0}, {0x87, 0}},         {"F12", {0x86, 0}, {0x88, 0}},
    {"KP0", {0x52, '0'}, {0x52, 0}},       {"KP1", {0x4F, '1'}, {0x4F, 0}},
    {"KP2", {0x50, '2'}, {0x50, 0}},       {"KP3", {0x51, '3'}, {0x51, 0}},
    {"KP4", {0x4B, '4'}, {0x4B, 0}},       {"KP5", {0x4C, '5'}, {0x4C, 0}},
    {"KP6", {0x4D, '6'}, {0x4D, 0}},       {"KP7", {0x47, '7'}, {0x47, 0}},
    {"KP8", {0x48, '8'}, {0x48, 0}},       {"KP9", {0x49, '9'}, {0x49, 0}},
}};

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

} // namespace

std::optional<Keystroke> KeystrokeForCharacter(char c) {
    if (c == ' ') return Keystroke{scan::kSpace, ' '};
    if (c == '\r' || c == '\n') return Keystroke{scan::kEnter, 0x0D};
    if (c == '\t') return Keystroke{scan::kTab, 0x09};
    if (c == 0x1B) return Keystroke{scan::kEsc, 0x1B};
    if (c == 0x08 || c == 0x7F) return Keystroke{scan::kBackspace, 0x08};
    for (const CharacterKey& key : kCharacterKeys) {
        if (key.plain == c) return Keystroke{key.scan, static_cast<std::uint8_t>(c)};
        if (key.shifted == c) return Keystroke{key.scan, static_cast<std::uint8_t>(c)};
    }
    return std::nullopt;
}

std::optional<Keystroke> KeystrokeForName(std::string_view name) {
    if (auto hex = ParseHexScan(name)) return hex;
    bool shift = false;
    constexpr std::string_view kShift = "Shift+";
    if (name.substr(0, kShift.size()) == kShift) {
        shift = true;
        name.remove_prefix(kShift.size());
    }
    for (const NamedKey& key : kNamedKeys) {
        if (key.name == name) return shift ? key.shifted : key.plain;
    }
    if (name.size() == 1) {
        const char c = name[0];
        const bool letter = c >= 'a' && c <= 'z';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit) return std::nullopt;
        for (const CharacterKey& key : kCharacterKeys) {
            if (key.plain == c) {
                const char given = shift ? key.shifted : key.plain;
                return Keystroke{key.scan, static_cast<std::uint8_t>(given)};
            }
        }
    }
    return std::nullopt;
}

} // namespace morva
