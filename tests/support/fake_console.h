#pragma once
// A console for tests: keys handed out from a string, everything written kept. A
// read with no key left throws KeysRanOut, which fails the test unless it expects it.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/console.h"

namespace morva::testing {

struct KeysRanOut {};

class FakeConsole final : public Console {
  public:
    explicit FakeConsole(std::string keys = {}) : keys_(keys.begin(), keys.end()) {}
    void Write(std::string_view bytes) override {
        text.append(bytes);
        if (!afterKey.empty()) afterKey.back().append(bytes);
    }
    unsigned char ReadCharacter() override {
        if (keys_.empty()) throw KeysRanOut{};
        afterKey.emplace_back();
        const unsigned char key = keys_.front();
        keys_.pop_front();
        return key;
    }
    std::string text;                  // everything written
    std::vector<std::string> afterKey; // what was written after each key read

  private:
    std::deque<char> keys_;
};

} // namespace morva::testing
