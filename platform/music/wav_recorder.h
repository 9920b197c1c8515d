#pragma once
// An audio output that records to a WAV file, pulled by the scripted runner once a
// frame so that the recording keeps step with the frames.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/music/audio_output.h"

namespace morva {

class WavRecorder final : public AudioOutput {
  public:
    explicit WavRecorder(std::filesystem::path path);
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
