#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>

#include <span>

#include "platform/sdl/quiet_stderr.h"

namespace morva {

Uint16 AudioBufferFrames(int rate) {
    const int wanted = rate / 25; // 40 ms
    Uint16 frames = 256;
    while (frames < 8192 && frames * 2 <= wanted)
        frames = static_cast<Uint16>(frames * 2);
    return frames;
}

std::string CurrentAudioDriverName() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "no driver";
}

SdlAudioOutput::~SdlAudioOutput() {
    Close();
}

bool SdlAudioOutput::Open(const AudioFormat& format, Source source, std::string& error) {
    Close();
    const QuietStderr quiet; // no library chatter while a driver looks for a device
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        subsystemStarted_ = true;
    }
    source_ = std::move(source);
    SDL_AudioSpec wanted{};
    wanted.freq = format.rate;
    wanted.format = format.bits == 16 ? AUDIO_S16LSB : AUDIO_U8;
    wanted.channels = static_cast<Uint8>(format.channels);
    wanted.samples = AudioBufferFrames(format.rate);
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: the callback always gets the kit's own format and SDL
    // converts to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        error = SDL_GetError();
        source_ = nullptr;
        return false;
    }
    return true;
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int length) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    output.source_(std::span<std::uint8_t>(stream, static_cast<std::size_t>(length)));
}

void SdlAudioOutput::Start() {
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioOutput::Stop() {
    if (device_ == 0) return;
    // Pausing takes the device's lock, which the callback holds while it runs.
    SDL_PauseAudioDevice(device_, 1);
    SDL_LockAudioDevice(device_);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    source_ = nullptr;
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
}

} // namespace morva
