#pragma once
// Fakes for the kit's tests: the console fed with keys (tests/support), an output
// that the test pulls by hand, and small modules compiled from scores.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/music/audio_output.h"
#include "tests/support/fake_console.h"
#include "tools/modc/mod_writer.h"

namespace morva::testing {

class FakeOutput final : public AudioOutput {
  public:
    bool Open(const AudioFormat& f, Source s, std::string& error) override {
        ++opens;
        if (!opensOk) {
            error = "no card in this test";
            return false;
        }
        format = f;
        source = std::move(s);
        return true;
    }
    void Start() override {
        ++starts;
        started = true;
    }
    void Stop() override {
        ++stops;
        started = false;
    }
    void Close() override { ++closes; }
    // What the device's thread would fetch next.
    std::vector<std::uint8_t> Pull(std::size_t bytes) {
        std::vector<std::uint8_t> out(bytes, 0x55);
        source(out);
        return out;
    }

    bool opensOk = true;
    AudioFormat format;
    Source source;
    bool started = false;
    int opens = 0, starts = 0, stops = 0, closes = 0;
};

// A short module of four sounding channels, in the given layout, as bytes.
std::vector<std::uint8_t> TestModule(modc::Layout layout);
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

} // namespace morva::testing
