// Reading a script: a line ends at LF, CR LF or a CR alone, so a script from any
// system reads the same, and no line end becomes a keystroke.
#include "platform/script/script.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace morva {
namespace {

// The script as one line a command: "type n", "idle", "key 0x1c"...
std::string Commands(const ParsedScript& script) {
    std::string out;
    for (const ScriptLine& line : script.lines) {
        out += std::to_string(line.number) + ":";
        if (const auto* type = std::get_if<TypeKeys>(&line.command)) {
            for (const Keystroke& key : type->keys)
                out += " " + std::to_string(key.scan) + "/" + std::to_string(key.character);
        } else if (const auto* wait = std::get_if<WaitFrames>(&line.command)) {
            out += " frames " + std::to_string(wait->count);
        } else if (std::holds_alternative<WaitIdle>(line.command)) {
            out += " idle";
        } else if (const auto* shot = std::get_if<TakeShot>(&line.command)) {
            out += " shot " + shot->name;
        }
        out += "\n";
    }
    return out;
}

TEST(ScriptLines, EndAtLineFeedCarriageReturnOrBoth) {
    const ParsedScript lf = ParseScript("type ny\n\nidle\nframes 3\nshot a.png\n");
    ASSERT_EQ(lf.error, "");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"CR LF", "type ny\r\n\r\nidle\r\nframes 3\r\nshot a.png\r\n"},
        {"CR alone", "type ny\r\ridle\rframes 3\rshot a.png\r"},
        {"mixed, no end on the last line", "type ny\r\n\ridle\nframes 3\r\nshot a.png"},
    };
    for (const auto& c : cases) {
        const ParsedScript script = ParseScript(c.text);
        EXPECT_EQ(script.error, "") << c.what;
        EXPECT_EQ(Commands(script), Commands(lf)) << c.what;
    }
}

TEST(ScriptLines, ACarriageReturnIsNeverAKeystroke) {
    // CR CR LF: two line ends, the second line empty; no Enter typed after "n".
    const ParsedScript script = ParseScript("type n\r\r\nidle\r\n");
    ASSERT_EQ(script.error, "");
    ASSERT_EQ(script.lines.size(), 2u);
    const auto* type = std::get_if<TypeKeys>(&script.lines[0].command);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->keys.size(), 1u);
    EXPECT_EQ(script.lines[1].number, 3) << "the empty line between counts";
}

TEST(ScriptLines, AnErrorNamesTheLineCountedWithEveryKindOfEnd) {
    EXPECT_EQ(ParseScript("idle\ridle\r\nidle\nwiggle\n").error,
              "line 4: unknown command 'wiggle'");
}

} // namespace
} // namespace morva
