#pragma once
// Standard error sent to /dev/null for the life of the object. Libraries that SDL
// loads print their own chatter while SDL starts a driver (ALSA's "ALSA lib ..."
// lines when there is no sound card, Wayland's line about XDG_RUNTIME_DIR when
// there is no compositor); SDL reports the same failures through SDL_GetError,
// which the program prints in its own words afterwards. Only for short, single-
// threaded stretches: anything else written to standard error meanwhile is lost.
namespace morva {

class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1; // the real standard error, or -1 when it was left alone
};

} // namespace morva
