#pragma once
// What plays the module for the music kit: libxmp into an audio output in the window
// and the runner, the page's own player in the browser. The kit decides when each
// call comes (module_kit.h); a player only does what it is told.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/music/audio_output.h"
#include "platform/music/sound_setup.h"

namespace morva {

class ModulePlayer {
  public:
    virtual ~ModulePlayer() = default;
    // Opens the output for the set-up's choice in its format; false with why not.
    virtual bool Open(const SoundChoice& choice, const AudioFormat& format, std::string& error) = 0;
    // Takes the module file's bytes (perhaps none): empty when it will play them,
    // else why it will not.
    virtual std::string Load(std::span<const std::uint8_t> module) = 0;
    // Plays the module taken from its start; false when it could not start.
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    // Lets go of the module taken (stopped already).
    virtual void Free() = 0;
    // A warning of the kit's has gone to the console: the line without its line end.
    virtual void Warned(std::string_view /*line*/) {}
    // Music was asked for: the set-up dialog begins.
    virtual void MusicWanted() {}
    // The module file `name` is about to be looked for: a player whose files come
    // from elsewhere (the page's) puts it in place first.
    virtual void BeforeLookingFor(std::string_view /*name*/) {}
};

} // namespace morva
