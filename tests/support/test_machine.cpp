#include "tests/support/test_machine.h"

#include <stdexcept>
#include <string>

#include "platform/key_codes.h"

namespace morva::testing {

Keystroke Key(std::string_view name) {
    auto key = KeystrokeForName(name);
    if (!key) throw std::invalid_argument("no key named " + std::string(name));
    return *key;
}

} // namespace morva::testing
