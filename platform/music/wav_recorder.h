#pragma once
// An audio output that records to a WAV file, pulled by the scripted runner once a
// frame so that the recording keeps step with the frames. The samples go into the
// file's temporary as they come (memory stays the same at any length); the header's
// sizes are written last, and the file is put in place at the end. A device or pipe
// as the target is written straight, its header saying the largest sizes, as the
// length is not known when it goes out.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/file_access.h"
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
    // Finishes the file and puts it in place (nothing when the output was never
    // opened); false with a reason when it cannot be written.
    bool Finish(std::string& error);

  private:
    void Begin();

    std::filesystem::path path_;
    AudioFormat format_;
    Source source_;
    bool open_ = false;
    bool everOpened_ = false; // opened at least once: Finish writes a file
    bool started_ = false;
    double owedFrames_ = 0;
    PendingFile file_;
    std::string createError_;         // why the file could not be begun, said at the end
    std::uint64_t dataBytes_ = 0;     // the sample bytes recorded
    std::vector<std::uint8_t> chunk_; // one Advance's samples, on their way to the file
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
