// The set-up dialog as a 1990s text menu: one question at a time, one key per answer.
#include "platform/music/sound_setup.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace morva {
namespace {

constexpr std::string_view kNewLine = "\r\n";

// The numbers here are the values of SoundDevice, since RunSoundSetup casts the digit straight to
// the enum; the two lists must change together.
constexpr std::string_view kDeviceMenu = "\r\n"
                                         "Sound set-up\r\n"
                                         "============\r\n"
                                         "\r\n"
                                         "Output device:\r\n"
                                         "  1  Sample player (DAC) on LPT1\r\n"
                                         "  2  Sample player (DAC) on LPT2\r\n"
                                         "  3  Sound Blaster\r\n"
                                         "  4  PC speaker\r\n"
                                         "  5  Two sample players, LPT1 and LPT2 (stereo)\r\n"
                                         "  6  Sound Blaster Pro (stereo)\r\n"
                                         "  7  Stereo sample player on LPT1\r\n"
                                         "  8  Stereo sample player on LPT2\r\n"
                                         "\r\n"
                                         "Device (1-8): ";

// Key n stands for port 0x200 + 0x10 * n, computed in RunSoundSetup, so these entries must stay in
// order without gaps.
constexpr std::string_view kPortMenu =
    "\r\n"
    "Card port:  1 210h  2 220h  3 230h  4 240h  5 250h  6 260h  7 270h\r\n"
    "Port (1-7): ";

constexpr std::string_view kIrqMenu = "\r\n"
                                      "Card IRQ:  1 IRQ 5  2 IRQ 7\r\n"
                                      "IRQ (1-2): ";

constexpr std::string_view kRateMenu = "\r\n"
                                       "Replay rate:\r\n"
                                       "  1  4 kHz     2  8 kHz     3 12 kHz\r\n"
                                       "  4 16 kHz     5 20 kHz     6 24 kHz\r\n"
                                       "  7 28 kHz     8 32 kHz     9 36 kHz\r\n"
                                       "  C 44.1 kHz   H 62.8 kHz\r\n"
                                       "Higher rates sound better and cost more time.\r\n"
                                       "Rate (1-9, C, H): ";

// Prints the question, then waits for a key that accept turns into a value;
// echoes that key and ends the line. Other keys are ignored without a trace.
template <typename Accept> auto Ask(Console& console, std::string_view menu, Accept accept) {
    // Written once, outside the loop, so a refused key does not print the menu again.
    console.Write(menu);
    for (;;) {
        const unsigned char key = console.ReadCharacter();
        // Tests whether accept returned a value, not what the value is; an empty optional sends
        // the loop back for another key.
        if (const auto value = accept(key)) {
            const char echo = static_cast<char>(key);
            console.Write(std::string_view(&echo, 1));
            console.Write(kNewLine);
            return *value;
        }
    }
}

// Turns the keys '1' up to highest into their numbers. The test is on character codes, so highest
// may be at most 9; with 8, '8' gives 8 while '0' and '9' give nothing.
std::optional<int> Digit(unsigned char key, int highest) {
    if (key < '1' || key > '0' + highest) return std::nullopt;
    return key - '0';
}

std::optional<int> RateFor(unsigned char key) {
    // Keys 1 to 9 go up in steps of 4 kHz: '7' gives 28,000. Letters fail the digit test and fall
    // through to the two rates outside that grid.
    if (const auto step = Digit(key, 9)) return *step * 4'000;
    if (key == 'C' || key == 'c') return 44'100;
    if (key == 'H' || key == 'h') return 62'799;
    return std::nullopt;
}

} // namespace

bool IsStereo(SoundDevice device) {
    // Depends on the enum's order: values 1 to 4 are mono, 5 to 8 stereo. A mono device added
    // after 8 would count as stereo here.
    return static_cast<int>(device) >= 5;
}

bool IsSoundCard(SoundDevice device) {
    return device == SoundDevice::kSoundBlaster || device == SoundDevice::kSoundBlasterPro;
}

std::string_view DeviceName(SoundDevice device) {
    static constexpr std::array<std::string_view, 8> kNames = {"sample player on LPT1",
                                                               "sample player on LPT2",
                                                               "Sound Blaster",
                                                               "PC speaker",
                                                               "sample players on LPT1 and LPT2",
                                                               "Sound Blaster Pro",
                                                               "stereo sample player on LPT1",
                                                               "stereo sample player on LPT2"};
    // The names follow the enum's order and its values start at 1, so kPcSpeaker, 4, reads index
    // 3. The value must lie in 1 to 8 to stay inside the array.
    return kNames[static_cast<std::size_t>(device) - 1];
}

SoundChoice RunSoundSetup(Console& console) {
    SoundChoice choice;
    choice.device = static_cast<SoundDevice>(
        Ask(console, kDeviceMenu, [](unsigned char key) { return Digit(key, 8); }));
    // For other devices port and irq keep the defaults of SoundChoice. For a card, key 2 gives
    // 0x200 + 0x20 = 0x220.
    if (IsSoundCard(choice.device)) {
        // Ports 210h..270h in steps of 10h.
        choice.port =
            0x200 + 0x10 * Ask(console, kPortMenu, [](unsigned char key) { return Digit(key, 7); });
        // Digit alone would yield 1 or 2, so the index is mapped to the IRQ; an empty index is
        // passed on so that Ask keeps waiting.
        choice.irq = Ask(console, kIrqMenu, [](unsigned char key) {
            const auto index = Digit(key, 2);
            return index ? std::optional<int>(*index == 1 ? 5 : 7) : std::nullopt;
        });
    }
    choice.rate = Ask(console, kRateMenu, RateFor);
    return choice;
}

AudioFormat FormatFor(const SoundChoice& choice) {
    AudioFormat format;
    // The choice itself keeps its nominal rate: 62,799 is rendered at 49,170, while 44,100 passes
    // unchanged.
    format.rate = std::min(choice.rate, kHighestRenderRate);
    format.channels = IsStereo(choice.device) ? 2 : 1;
    format.bits = 8; // every device of the time took 8-bit unsigned samples
    return format;
}

std::string NoAudioDeviceWarning(std::string_view reason) {
    // An empty reason is replaced so that the parentheses are not left empty.
    return "Sound: no audio device (" +
           (reason.empty() ? std::string("no reason given") : std::string(reason)) +
           "); playing silently.\r\n";
}

std::string ModuleWarning(std::string_view name, std::string_view reason) {
    return "Sound: " + std::string(name) + " cannot be played (" + std::string(reason) +
           "); no music.\r\n";
}

} // namespace morva
