// Records what the output would play. The timeline begins when the output is
// opened: from then on every frame's worth of time becomes samples, the tune's own
// while started and silence while stopped, so the file keeps step with the frames.
#include "platform/music/wav_recorder.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/files/file_access.h"

namespace morva {
namespace {

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

WavRecorder::WavRecorder(std::filesystem::path path, Warning warn, std::uint64_t mostDataBytes)
    : path_(std::move(path)), warn_(std::move(warn)), mostDataBytes_(mostDataBytes) {
    if (!warn_) warn_ = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
}
WavRecorder::~WavRecorder() = default;

bool WavRecorder::Open(const AudioFormat& format, Source source, std::string& error) {
    if (format.rate <= 0 || (format.channels != 1 && format.channels != 2) ||
        (format.bits != 8 && format.bits != 16)) {
        error = "the recorder takes 8- or 16-bit mono or stereo only";
        return false;
    }
    if (everOpened_ && (format.rate != format_.rate || format.channels != format_.channels ||
                        format.bits != format_.bits)) {
        error = "the recording already holds another format";
        return false;
    }
    format_ = format;
    source_ = std::move(source);
    open_ = true;
    everOpened_ = true;
    return true;
}

void WavRecorder::Start() {
    started_ = open_;
}
void WavRecorder::Stop() {
    started_ = false;
}
void WavRecorder::Close() {
    open_ = false;
    started_ = false;
    source_ = nullptr;
}

void WavRecorder::Advance(double seconds) {
    if (!open_ || finished_ || full_ || seconds <= 0) return;
    owedFrames_ += format_.rate * seconds;
    const double whole = std::floor(owedFrames_);
    owedFrames_ -= whole;
    const std::size_t frameBytes = static_cast<std::size_t>(format_.channels * format_.bits / 8);
    std::size_t bytes = static_cast<std::size_t>(whole) * frameBytes;
    const std::uint64_t room = mostDataBytes_ - data_.size();
    if (bytes > room) {
        // Whole frames only, up to what the header's sizes can still count.
        bytes = static_cast<std::size_t>(room / frameBytes * frameBytes);
        full_ = true;
        warn_("warning: the recording " + path_.string() + " stops at " +
              std::to_string(data_.size() + bytes) +
              " bytes of sound, the most a WAV file's sizes can count");
    }
    if (bytes == 0) return;
    const std::size_t start = data_.size();
    data_.resize(start + bytes, format_.bits == 8 ? 0x80 : 0x00);
    if (started_ && source_) source_(std::span<std::uint8_t>(data_.data() + start, bytes));
}

bool WavRecorder::Finish(std::string& error) {
    if (!everOpened_ || finished_) return true;
    const int blockAlign = format_.channels * format_.bits / 8;
    std::vector<std::uint8_t> header;
    header.reserve(44);
    const auto dataBytes = static_cast<std::uint32_t>(data_.size());
    const std::uint32_t pad = dataBytes % 2; // chunks are word-aligned
    PutTag(header, "RIFF");
    PutLittleEndian(header, 36 + dataBytes + pad, 4);
    PutTag(header, "WAVE");
    PutTag(header, "fmt ");
    PutLittleEndian(header, 16, 4);
    PutLittleEndian(header, 1, 2); // PCM
    PutLittleEndian(header, static_cast<std::uint32_t>(format_.channels), 2);
    PutLittleEndian(header, static_cast<std::uint32_t>(format_.rate), 4);
    PutLittleEndian(header, static_cast<std::uint32_t>(format_.rate * blockAlign), 4);
    PutLittleEndian(header, static_cast<std::uint32_t>(blockAlign), 2);
    PutLittleEndian(header, static_cast<std::uint32_t>(format_.bits), 2);
    PutTag(header, "data");
    PutLittleEndian(header, dataBytes, 4);

    const auto write = [&](std::FILE* file) {
        return std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
               std::fwrite(data_.data(), 1, data_.size(), file) == data_.size() &&
               (pad == 0 || std::fputc(0, file) == 0);
    };
    if (std::string why; !WriteFileSafely(path_, write, why)) {
        error = "cannot write the recording: " + why;
        return false;
    }
    finished_ = true;
    return true;
}

} // namespace morva
