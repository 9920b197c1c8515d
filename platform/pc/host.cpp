#include "platform/pc/host.h"

#include <cstdio>

namespace morva {

void Host::Write(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

unsigned char Host::ReadCharacter() {
    while (keys_.Empty())
        WaitForInput();
    return keys_.Pop()->character;
}

} // namespace morva
