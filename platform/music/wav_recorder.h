#pragma once
// An audio output that records to a WAV file, pulled by the scripted runner once a
// frame so that the recording keeps step with the frames.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/music/audio_output.h"

namespace morva {

// The most sample bytes a WAV file's 32-bit sizes can count: its RIFF size holds the
// 36 bytes of header after it and a pad byte as well.
inline constexpr std::uint64_t kMostWavDataBytes = 0xFFFFFFFFull - 36 - 1;

class WavRecorder final : public AudioOutput {
  public:
    using Warning = std::function<void(const std::string&)>;
    // Past mostDataBytes of samples the recording stops, with one warning; the file
    // then holds what was recorded until then. The warning goes to standard error
    // when no other place is given.
    explicit WavRecorder(std::filesystem::path path, Warning warn = {},
                         std::uint64_t mostDataBytes = kMostWavDataBytes);
    ~WavRecorder() override;

    bool Open(const AudioFormat& format, Source source, std::string& error) override;
    void Start() override;
    void Stop() override;
    void Close() override;

    // Time passes: while started, pulls that many seconds of samples from the source;
    // while open but stopped, records silence.
    void Advance(double seconds);
    // Writes the file (nothing when the output was never opened); false with a
    // reason when it cannot be written.
    bool Finish(std::string& error);

  private:
    std::filesystem::path path_;
    AudioFormat format_;
    Source source_;
    bool open_ = false;
    bool everOpened_ = false; // opened at least once: Finish writes a file
    bool started_ = false;
    double owedFrames_ = 0;
    std::vector<std::uint8_t> data_;
    bool finished_ = false;
    Warning warn_;
    std::uint64_t mostDataBytes_;
    bool full_ = false; // the sizes could count no more: recording has stopped
};

// An output that accepts everything and plays nothing (runs without --wav).
class DiscardingOutput final : public AudioOutput {
  public:
    bool Open(const AudioFormat&, Source, std::string&) override { return true; }
    void Start() override {}
    void Stop() override {}
    void Close() override {}
};

} // namespace morva
