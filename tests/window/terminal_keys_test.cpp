#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/terminal_keys.h"

namespace morva {
namespace {

struct BytesCase {
    const char* what;
    std::string bytes;
    std::vector<Keystroke> keys;
};

const Keystroke kUp{0x48, 0}, kDown{0x50, 0}, kLeft{0x4B, 0}, kRight{0x4D, 0};
const Keystroke kEsc{0x01, 0x1B}, kEnter{0x1C, 0x0D};

TEST(TerminalKeys, DecodeTypedBytesAsPcKeystrokes) {
    const BytesCase cases[] = {
        {"a letter", "n", {{0x31, 'n'}}},
        {"capital", "Y", {{0x15, 'Y'}}},
        {"a line of a pipe", "n\n", {{0x31, 'n'}, kEnter}},
        {"Enter of a terminal", "\r", {kEnter}},
        {"digits for the kit's menu", "32", {{0x04, '3'}, {0x03, '2'}}},
        {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {kUp, kDown, kRight, kLeft}},
        {"arrows in application mode", "\x1bOA\x1bOB", {kUp, kDown}},
        {"paging keys", "\x1b[5~\x1b[6~", {{0x49, 0}, {0x51, 0}}},
        {"Home and End both ways",
         "\x1b[H\x1b[F\x1b[1~\x1b[4~",
         {{0x47, 0}, {0x4F, 0}, {0x47, 0}, {0x4F, 0}}},
        {"arrow with a modifier parameter", "\x1b[1;5A", {kUp}},
        {"a lone Esc", "\x1b", {kEsc}},
        {"Esc then a letter (Alt+n)", "\x1bn", {kEsc, {0x31, 'n'}}},
        {"Ctrl+a", "\x01", {{0x1E, 0x01}}},
        {"Backspace as DEL", "\x7f", {{0x0E, 0x08}}},
        {"unknown sequences give nothing", "\x1b[99x\x1b[42~", {}},
        {"a sequence cut off gives nothing", "\x1b[1;", {}},
        {"UTF-8 characters are skipped whole",
         "\xc3\xa9y\xe2\x82\xacn",
         {{0x15, 'y'}, {0x31, 'n'}}},
    };
    for (const BytesCase& c : cases) {
        EXPECT_EQ(DecodeTerminalBytes(c.bytes), c.keys) << c.what;
    }
}

} // namespace
} // namespace morva
