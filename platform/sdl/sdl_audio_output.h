#pragma once
// The music's way to the speakers: an SDL audio device opened for the kit's format
// (SDL converts when the device wants another), its callback pulling from the kit.
#include <SDL_audio.h>

#include <string>

#include "platform/music/audio_output.h"

namespace morva {

class SdlAudioOutput final : public AudioOutput {
  public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool Open(const AudioFormat& format, Source source, std::string& error) override;
    void Start() override;
    // Returns once the callback has finished its last call; the device plays silence.
    void Stop() override;
    void Close() override;

  private:
    static void Callback(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    Source source_;
    bool subsystemStarted_ = false;
};

// The name of SDL's audio driver in use ("pulseaudio", "alsa"), or "no driver".
std::string CurrentAudioDriverName();

// Device buffer length in sample frames for a rate: about 40 ms, a power of two.
Uint16 AudioBufferFrames(int rate);

} // namespace morva
