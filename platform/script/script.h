#pragma once
// The scripted runner's script: one command a line (ending at LF, CR LF or a lone
// CR), '#' starts a comment.
//   type TEXT       each character of TEXT as a keystroke
//   key NAME        one keystroke (see KeystrokeForName), or key 0xSS
//   frames N        let N frames pass before the next line
//   idle            wait until the program waits for a key with the buffer empty
//   shot NAME.png   the display as a PNG, one pixel per pixel of the mode
//   dump NAME.vga   the raw adapter state
// NAME is a plain file name: the shots land in the shots folder and nowhere else.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/pc/pc.h"

namespace morva {

struct TypeKeys {
    std::vector<Keystroke> keys;
};
struct WaitFrames {
    std::uint64_t count;
};
struct WaitIdle {};
struct TakeShot {
    std::string name;
};
struct TakeDump {
    std::string name;
};

using ScriptCommand = std::variant<TypeKeys, WaitFrames, WaitIdle, TakeShot, TakeDump>;

struct ScriptLine {
    int number;
    ScriptCommand command;
};

struct ParsedScript {
    std::vector<ScriptLine> lines;
    std::string error; // "line N: ..." when the script could not be read
};

ParsedScript ParseScript(std::string_view text);

} // namespace morva
