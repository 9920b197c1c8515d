#pragma once
// Where the kit's mixed samples go: a real audio device or a WAV recording. The
// output pulls samples from the source whenever it needs them (the device's audio
// thread, or the scripted runner at each frame).
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace morva {

struct AudioFormat {
    int rate = 22000; // samples per second per channel
    int channels = 1; // 1 mono, 2 stereo
    int bits = 8;     // 8 (unsigned samples) or 16 (signed, little-endian)
};

class AudioOutput {
  public:
    // Fills the bytes with interleaved samples in the opened format.
    using Source = std::function<void(std::span<std::uint8_t> bytes)>;

    virtual ~AudioOutput() = default;
    // False, with a reason, when no output can be had.
    virtual bool Open(const AudioFormat& format, Source source, std::string& error) = 0;
    virtual void Start() = 0; // begins pulling from the source
    virtual void Stop() = 0;  // stops pulling; the output falls silent
    virtual void Close() = 0;
};

} // namespace morva
