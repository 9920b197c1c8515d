// Records what the output would play. The timeline begins when the output is
// opened: from then on every frame's worth of time becomes samples, the tune's own
// while started and silence while stopped, so the file keeps step with the frames.
#include "platform/music/wav_recorder.h"

#include <cmath>
#include <cstring>
#include <fstream>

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

WavRecorder::WavRecorder(std::filesystem::path path) : path_(std::move(path)) {}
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
    if (!open_ || finished_ || seconds <= 0) return;
    owedFrames_ += format_.rate * seconds;
    const double whole = std::floor(owedFrames_);
    owedFrames_ -= whole;
    const std::size_t bytes = static_cast<std::size_t>(whole) *
                              static_cast<std::size_t>(format_.channels * format_.bits / 8);
    if (bytes == 0) return;
    const std::size_t start = data_.size();
    data_.resize(start + bytes, format_.bits == 8 ? 0x80 : 0x00);
    if (started_ && source_) source_(std::span<std::uint8_t>(data_.data() + start, bytes));
}

bool WavRecorder::Finish(std::string& error) {
    if (!everOpened_ || finished_) return true;
    const int blockAlign = format_.channels * format_.bits / 8;
    std::vector<std::uint8_t> header;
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

    std::ofstream file(path_, std::ios::binary);
    file.write(reinterpret_cast<const char*>(header.data()),
               static_cast<std::streamsize>(header.size()));
    file.write(reinterpret_cast<const char*>(data_.data()),
               static_cast<std::streamsize>(data_.size()));
    if (pad) file.put('\0');
    file.close();
    if (!file) {
        error = "cannot write the recording " + path_.string();
        return false;
    }
    finished_ = true;
    return true;
}

} // namespace morva
