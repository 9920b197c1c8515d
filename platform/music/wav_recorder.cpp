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

// Lowest byte first: 22,000 (0x55F0) in 2 bytes becomes F0 55.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The array type takes four-character literals only; their terminating zero is not copied.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

// The 44 bytes before the samples, for this many sample bytes.
std::vector<std::uint8_t> WavHeader(const AudioFormat& format, std::uint64_t dataBytes) {
    const int blockAlign = format.channels * format.bits / 8;
    const auto data = static_cast<std::uint32_t>(dataBytes);
    const std::uint32_t pad = data % 2; // chunks are word-aligned
    std::vector<std::uint8_t> header;
    header.reserve(44);
    PutTag(header, "RIFF");
    PutLittleEndian(header, 36 + data + pad, 4);
    PutTag(header, "WAVE");
    PutTag(header, "fmt ");
    PutLittleEndian(header, 16, 4);
    PutLittleEndian(header, 1, 2); // PCM
    PutLittleEndian(header, static_cast<std::uint32_t>(format.channels), 2);
    PutLittleEndian(header, static_cast<std::uint32_t>(format.rate), 4);
    PutLittleEndian(header, static_cast<std::uint32_t>(format.rate * blockAlign), 4);
    PutLittleEndian(header, static_cast<std::uint32_t>(blockAlign), 2);
    PutLittleEndian(header, static_cast<std::uint32_t>(format.bits), 2);
    PutTag(header, "data");
    PutLittleEndian(header, data, 4);
    return header;
}

bool Put(std::FILE* file, const std::vector<std::uint8_t>& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

} // namespace

WavRecorder::WavRecorder(std::filesystem::path path, Warning warn, std::uint64_t mostDataBytes)
    : path_(std::move(path)), warn_(std::move(warn)), mostDataBytes_(mostDataBytes) {
    if (!warn_) warn_ = [](const std::string& text) { WarnLine(text); };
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
    if (!everOpened_) Begin();
    everOpened_ = true;
    return true;
}

// The file begins with the first opening: a header whose sizes are filled in at the
// end (the largest, for a target that is written straight).
void WavRecorder::Begin() {
    if (!file_.Create(path_, createError_)) return;
    if (!Put(file_.Stream(), WavHeader(format_, mostDataBytes_))) return; // said at Finish
}

void WavRecorder::Start() {
    started_ = open_;
}
void WavRecorder::Stop() {
    started_ = false;
}
// The samples and the owed fraction stay, so Finish works after Close and a later Open continues
// the recording.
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
    const std::uint64_t room = mostDataBytes_ - dataBytes_;
    if (bytes > room) {
        // Whole frames only, up to what the header's sizes can still count.
        bytes = static_cast<std::size_t>(room / frameBytes * frameBytes);
        full_ = true;
        warn_("warning: the recording " + path_.string() + " stops at " +
              std::to_string(dataBytes_ + bytes) +
              " bytes of sound, the most a WAV file's sizes can count");
    }
    if (bytes == 0) return;
    chunk_.assign(bytes, format_.bits == 8 ? 0x80 : 0x00);
    if (started_ && source_) source_(std::span<std::uint8_t>(chunk_.data(), bytes));
    dataBytes_ += bytes;
    // A failed write shows when the file is finished: the stream keeps its error.
    if (std::FILE* stream = file_.Stream()) Put(stream, chunk_);
}

bool WavRecorder::Finish(std::string& error) {
    if (!everOpened_ || finished_) return true;
    finished_ = true;
    if (!createError_.empty()) {
        error = "cannot write the recording: " + createError_;
        return false;
    }
    std::FILE* stream = file_.Stream();
    bool ok = stream != nullptr && (dataBytes_ % 2 == 0 || std::fputc(0, stream) == 0) &&
              std::fflush(stream) == 0;
    // The real sizes over the first ones; a pipe, which cannot seek, keeps the largest.
    if (ok && std::fseek(stream, 0, SEEK_SET) == 0)
        ok = Put(stream, WavHeader(format_, dataBytes_));
    std::string why;
    const bool finished = stream != nullptr && file_.Finish(why); // says a failed write
    if (!ok || !finished || !file_.Publish(why)) {
        error = "cannot write the recording: " +
                (why.empty() ? path_.string() + ": write failed" : why);
        return false;
    }
    return true;
}

} // namespace morva
