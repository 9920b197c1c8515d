#pragma once
// The window that shows the emulated display, through one of two picture views
// (window_path.h): SDL's renderer, or the window's own surface. Only the rows the
// program changed since the frame shown last are converted and sent.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/pc/vga_adapter.h"
#include "platform/runtime/frame_image.h"
#include "platform/sdl/picture_view.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/window_options.h"
#include "platform/sdl/window_path.h"

namespace morva {

inline constexpr const char* kWindowTitle = "MORVA issue #2";

// What became of a screenshot: the line for standard error, the title's note.
struct ShotReport {
    std::string line;
    std::string note;
};

// Makes the view of a window for a path (Surface or Renderer), or nothing with the
// reason.
using PictureViewMaker =
    std::function<std::unique_ptr<PictureView>(SDL_Window*, WindowPath, std::string&)>;
std::unique_ptr<PictureView> MakePictureView(SDL_Window* window, WindowPath path,
                                             std::string& error);

class SdlDisplay {
  public:
    explicit SdlDisplay(WindowOptions options = {}, PictureViewMaker makeView = MakePictureView)
        : options_(options), makeView_(std::move(makeView)) {}

    // Opens the window on the desktop, showing the picture the way the options (or
    // else MORVA_WINDOW_PATH) ask; Automatic: the renderer where a graphics
    // processor is likely, else the surface. False with SDL's reason.
    bool Open(std::string& error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }
    // The path in use while open: Surface or Renderer.
    WindowPath Path() const { return path_; }

    // Brings the window up to the adapter's picture: the rows that changed since the
    // generation `shown`, every row with `everything`. A picture that cannot be
    // shown is said once on standard error and the other way is tried; when neither
    // shows anything, throws ProgramExit with the window-refused code. Nothing
    // while the window is closed.
    void Show(const VgaAdapter& adapter, std::uint64_t shown, bool everything);
    // Shows wait for the display's vertical blank where the display refreshes at
    // about modeRate (SDL gives its rate in whole hertz) and the view can wait for
    // it; else they do not wait.
    void FollowDisplay(double modeRate);
    bool WaitsForVerticalBlank() const { return vsync_; }
    // The display's refresh rate as SDL gives it, or 0 where unknown.
    int DisplayRate() const;
    // Full screen fills the display with or without a window manager; back in a
    // window, the window has its old size again (or, where the display has shrunk
    // meanwhile, the largest that fits), centred. A switch asked for while the last
    // one is still on its way (the window manager has not given the window its new
    // size yet, for up to a second) is left out: asked for in a storm, SDL's idea
    // of full screen and the window manager's would part.
    void ToggleFullscreen();
    // The window's size changed: one made larger than the window can show
    // (kLargestWindowSide) from outside is given the largest it can back. The state
    // kept is brought up to date.
    void Resized();
    // The X window the SDL window is, 0 when not on X or not open.
    unsigned long XWindow() const;
    // What was drawn is gone (the graphics device was reset): draw it all again.
    void Reload();
    // Writes the display as it stands, one pixel per pixel of the mode, to the next
    // free screenshot name in the folder; a line for the user either way, and a
    // short note of it for the window's title.
    ShotReport SaveShot(const VgaAdapter& adapter, const std::filesystem::path& folder);
    // Sets the open window's title (nothing while closed).
    void SetTitle(const std::string& title);

  private:
    // How the open window stands: for the options' closedAs.
    WindowState State() const;
    void KeepState();
    void EnterFullscreen();
    void LeaveFullscreen();
    bool StartView(WindowPath path, std::string& error);
    // After a failure of the renderer: the surface instead, said on standard error.
    bool FallBackToSurface(const std::string& failure, std::string& error);

    WindowOptions options_;
    int windowedWidth_ = 0; // the window's size before full screen
    int windowedHeight_ = 0;
    // A switch between full screen and a window on its way: the size the window is
    // to have, and until when (SDL_GetTicks64) a next switch waits for it.
    bool switching_ = false;
    int switchWidth_ = 0;
    int switchHeight_ = 0;
    std::uint64_t switchUntil_ = 0;
    PictureViewMaker makeView_;
    WindowHandle window_;
    std::unique_ptr<PictureView> view_; // declared after the window: goes first
    WindowPath path_ = WindowPath::Automatic;
    bool vsync_ = false;
};

} // namespace morva
