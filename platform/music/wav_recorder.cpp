// Placeholder recorder.
#include "platform/music/wav_recorder.h"

namespace morva {

WavRecorder::WavRecorder(std::filesystem::path path) : path_(std::move(path)) {}
WavRecorder::~WavRecorder() = default;
bool WavRecorder::Open(const AudioFormat& format, Source source, std::string&) {
    format_ = format;
    source_ = std::move(source);
    open_ = true;
    return true;
}
void WavRecorder::Start() { started_ = true; }
void WavRecorder::Stop() { started_ = false; }
void WavRecorder::Close() { open_ = false; }
void WavRecorder::Advance(double) {}
bool WavRecorder::Finish(std::string&) { return true; }

} // namespace morva
