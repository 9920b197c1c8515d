// The set-up dialog: what it asks, which keys it takes, and the output format that
// each choice opens.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "platform/music/sound_setup.h"
#include "platform/music/xmp_kit.h"
#include "tests/music/music_fakes.h"

namespace morva {
namespace {

using testing::FakeConsole;
using testing::FakeOutput;

struct DialogCase {
    const char* keys;     // everything typed, wrong keys included
    const char* accepted; // the keys the dialog takes, in order
    SoundDevice device;
    int port, irq, rate; // the choice (port and IRQ stay at their defaults if not asked)
    int channels, renderRate;
};

// Names the case in test listings and failures.
void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << "accepting ";
    for (const char* k = c.accepted; *k; ++k)
        *os << (std::isprint(static_cast<unsigned char>(*k)) ? std::string(1, *k)
                                                             : "\\x" + std::to_string(int(*k)));
}

class SetupDialog : public ::testing::TestWithParam<DialogCase> {};

TEST_P(SetupDialog, TakesOnlyListedKeysAndOpensTheFittingFormat) {
    const DialogCase& c = GetParam();
    FakeConsole console(c.keys);
    const SoundChoice choice = RunSoundSetup(console);
    EXPECT_EQ(choice.device, c.device);
    EXPECT_EQ(choice.port, c.port);
    EXPECT_EQ(choice.irq, c.irq);
    EXPECT_EQ(choice.rate, c.rate);

    // Every key was read; an ignored key prints nothing, an accepted one is echoed
    // with a line break before the next question.
    const std::string keys = c.keys;
    ASSERT_EQ(console.afterKey.size(), keys.size());
    std::string accepted;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string& said = console.afterKey[i];
        if (said.empty()) continue;
        EXPECT_EQ(said.substr(0, 3), std::string(1, keys[i]) + "\r\n") << "after key " << keys[i];
        accepted += keys[i];
    }
    EXPECT_EQ(accepted, c.accepted);

    const bool card =
        c.device == SoundDevice::kSoundBlaster || c.device == SoundDevice::kSoundBlasterPro;
    EXPECT_EQ(console.text.find("Port (1-7)") != std::string::npos, card);
    EXPECT_EQ(console.text.find("IRQ (1-2)") != std::string::npos, card);

    // The kit opens its output in the format that fits the device.
    FakeConsole kitConsole(c.keys);
    FakeOutput output;
    XmpKit kit(".", output);
    kit.SoundSetupDialog(kitConsole);
    kit.InitSoundDevice(kitConsole);
    EXPECT_EQ(output.opens, 1);
    EXPECT_EQ(output.format.channels, c.channels);
    EXPECT_EQ(output.format.bits, 8);
    EXPECT_EQ(output.format.rate, c.renderRate);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, SetupDialog,
    ::testing::Values(
        DialogCase{"011", "11", SoundDevice::kDacLpt1, 0x220, 7, 4'000, 1, 4'000},
        DialogCase{"9x2\r9", "29", SoundDevice::kDacLpt2, 0x220, 7, 36'000, 1, 36'000},
        DialogCase{"a39804z31C", "341C", SoundDevice::kSoundBlaster, 0x240, 5, 44'100, 1, 44'100},
        DialogCase{"4c", "4c", SoundDevice::kPcSpeaker, 0x220, 7, 44'100, 1, 44'100},
        DialogCase{"5 H", "5H", SoundDevice::kDacBothPorts, 0x220, 7, 62'799, 2, 49'170},
        DialogCase{"6172h", "612h", SoundDevice::kSoundBlasterPro, 0x210, 7, 62'799, 2, 49'170},
        DialogCase{"6712", "6712", SoundDevice::kSoundBlasterPro, 0x270, 5, 8'000, 2, 8'000},
        DialogCase{"7\x1b"
                   "5",
                   "75", SoundDevice::kStereoDacLpt1, 0x220, 7, 20'000, 2, 20'000},
        DialogCase{"8B6", "86", SoundDevice::kStereoDacLpt2, 0x220, 7, 24'000, 2, 24'000}));

TEST(SetupDialog, WaitsOnWhileOnlyWrongKeysCome) {
    FakeConsole console("3Z0");
    EXPECT_THROW(RunSoundSetup(console), testing::KeysRanOut);
    // Device 3 was taken; the wrong answers to the port question left no trace.
    EXPECT_EQ(console.afterKey[1], "");
    EXPECT_EQ(console.afterKey[2], "");
}

} // namespace
} // namespace morva
