#pragma once
// The window that shows the emulated display: one picture texture updated when the
// adapter's picture changed, enlarged sharply by a whole number and then smoothly
// to the 4:3 screen, on a border of the overscan colour.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/frame_image.h"
#include "platform/sdl/window_options.h"
#include "platform/vga_adapter.h"

namespace morva {

inline constexpr const char* kWindowTitle = "MORVA issue #2";

class SdlDisplay {
  public:
    explicit SdlDisplay(WindowOptions options = {}) : options_(options) {}
    ~SdlDisplay() { Close(); }
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // Opens the window on the desktop; false with SDL's reason.
    bool Open(std::string& error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    // Shows the adapter's picture if it changed since it was last shown; with
    // repaint, draws the window again even when it did not.
    void Present(const VgaAdapter& adapter, bool repaint);
    // Full screen fills the display with or without a window manager; back in a
    // window, the window has its old size again, centred.
    void ToggleFullscreen();
    // The textures are gone (the graphics device was reset): make them again.
    void Reload();
    // Writes the display as it stands, one pixel per pixel of the mode, to the next
    // free screenshot name in the folder; a line for the user either way.
    std::string SaveShot(const VgaAdapter& adapter, const std::filesystem::path& folder);

  private:
    void EnterFullscreen();
    void LeaveFullscreen();
    void Upload();
    void Draw();
    bool EnsurePrescaled(int width, int height);
    void DestroyTextures();

    WindowOptions options_;
    int windowedWidth_ = 0; // the window's size before full screen
    int windowedHeight_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* picture_ = nullptr;
    SDL_Texture* prescaled_ = nullptr;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    int prescaledWidth_ = 0;
    int prescaledHeight_ = 0;
    bool shownOnce_ = false;
    std::uint64_t shownGeneration_ = 0;
    FrameImage image_;
};

} // namespace morva
