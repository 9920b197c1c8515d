#pragma once
// The DOS console as the hosts provide it: text out, single keys in without echo.
#include <string_view>

namespace morva {

class Console {
  public:
    virtual ~Console() = default;
    virtual void Write(std::string_view bytes) = 0;
    // Waits for one key and gives its character code, without echo and without Enter.
    // When input has ended for good it ends the program with a message (it does not
    // return then).
    virtual unsigned char ReadCharacter() = 0;
};

} // namespace morva
