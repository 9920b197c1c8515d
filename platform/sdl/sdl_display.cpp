#include "platform/sdl/sdl_display.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/files/file_access.h"
#include "platform/files/png_file.h"
#include "platform/pc/exit_codes.h"
#include "platform/pc/pc.h"
#include "platform/runtime/display_layout.h"
#include "platform/sdl/graphics_probe.h"
#include "platform/sdl/renderer_view.h"
#include "platform/sdl/shot_names.h"
#include "platform/sdl/surface_view.h"
#include "platform/sdl/title_note.h"

namespace morva {

namespace {
// Room left on the desktop for the window's title bar and frame.
constexpr int kDecorationAllowance = 64;

// How long a switch to or from full screen may take before the next is let through
// all the same (a window manager that refuses it).
constexpr std::uint64_t kSwitchWaitMs = 1000;

// The X screen's size as it is now: SDL keeps the display's bounds from its start,
// and a screen made smaller since (xrandr, a monitor unplugged) would not show.
std::optional<SDL_Rect> XScreenNow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    ::Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (!XGetGeometry(info.info.x11.display, DefaultRootWindow(info.info.x11.display), &root, &x,
                      &y, &width, &height, &border, &depth))
        return std::nullopt;
    return SDL_Rect{0, 0, static_cast<int>(width), static_cast<int>(height)};
}

// The display's usable area as it is now: SDL's, cut to the X screen's size now.
std::optional<SDL_Rect> UsableNow(SDL_Window* window, int display) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return std::nullopt;
    if (const auto screen = XScreenNow(window)) {
        SDL_Rect onScreen;
        if (!SDL_IntersectRect(&usable, &*screen, &onScreen)) return std::nullopt;
        usable = onScreen;
    }
    return usable;
}

// A side of the window as it may be kept: no smaller than the window can be made,
// no larger than it is shown.
int SaneSide(int side, int smallest) {
    return std::clamp(side, smallest, kLargestWindowSide);
}

// The window's size for the first display's usable area; a scale that does not fit
// is said on standard error.
WindowSize SizeOnDesktop(const WindowOptions& options) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        // No desktop to measure: the scale asked for, else one unit.
        const int scale = std::max(options.scale, 1);
        return {kScreenUnitWidth * scale, kScreenUnitHeight * scale};
    }
    const int usableHeight = usable.h - kDecorationAllowance;
    const WindowSize size = ChooseWindowSize(options.scale, options.rememberedWidth,
                                             options.rememberedHeight, usable.w, usableHeight);
    if (size.clamped)
        std::fprintf(stderr,
                     "morva2: --scale %d (%dx%d) is larger than the desktop's %dx%d; the window "
                     "opens at %dx%d\n",
                     options.scale, kScreenUnitWidth * options.scale,
                     kScreenUnitHeight * options.scale, usable.w, usableHeight, size.width,
                     size.height);
    return size;
}
} // namespace

bool SdlDisplay::Open(std::string& error) {
    const WindowSize size = SizeOnDesktop(options_);
    window_.reset(SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.width, size.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_.get(), kSmallestWindowWidth, kSmallestWindowHeight);
    SDL_SetWindowMaximumSize(window_.get(), kLargestWindowSide, kLargestWindowSide);
    WindowPath path = options_.path ? *options_.path : WindowPathFromEnvironment();
    if (path == WindowPath::Automatic) {
        path = GraphicsProcessorLikely(window_.get()) ? WindowPath::Renderer : WindowPath::Surface;
    }
    if (!StartView(path, error) &&
        (path != WindowPath::Renderer || !FallBackToSurface(error, error))) {
        Close();
        return false;
    }
    if (options_.fullscreen) EnterFullscreen();
    KeepState();
    return true;
}

void SdlDisplay::KeepState() {
    if (window_ && options_.closedAs) *options_.closedAs = State();
}

void SdlDisplay::Resized() {
    if (!window_) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    if (width > kLargestWindowSide || height > kLargestWindowSide) {
        const int keptWidth = std::min(width, kLargestWindowSide);
        const int keptHeight = std::min(height, kLargestWindowSide);
        WarnLine("morva2: the window was made " + std::to_string(width) + "x" +
                 std::to_string(height) + ", larger than the " +
                 std::to_string(kLargestWindowSide) + " a side it can show; it is given " +
                 std::to_string(keptWidth) + "x" + std::to_string(keptHeight) + " back");
        SDL_SetWindowSize(window_.get(), keptWidth, keptHeight);
    }
    if (switching_ && width == switchWidth_ && height == switchHeight_) switching_ = false;
    KeepState();
}

unsigned long SdlDisplay::XWindow() const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window_ || !SDL_GetWindowWMInfo(window_.get(), &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

std::unique_ptr<PictureView> MakePictureView(SDL_Window* window, WindowPath path,
                                             std::string& error) {
    if (path == WindowPath::Renderer) return RendererView::Create(window, error);
    SurfaceView::PreferPlainSurface();
    return std::make_unique<SurfaceView>(window);
}

bool SdlDisplay::StartView(WindowPath path, std::string& error) {
    view_.reset(); // a renderer must go before the window's surface can be had
    vsync_ = false;
    path_ = path;
    view_ = makeView_(window_.get(), path, error);
    return view_ != nullptr;
}

bool SdlDisplay::FallBackToSurface(const std::string& failure, std::string& error) {
    WarnLine("morva2: the window cannot show the picture: " + failure);
    if (!StartView(WindowPath::Surface, error)) return false;
    WarnLine("morva2: showing it in the window's own memory instead");
    return true;
}

void SdlDisplay::Close() {
    KeepState();
    view_.reset();
    window_.reset();
}

WindowState SdlDisplay::State() const {
    WindowState state;
    SDL_Window* window = window_.get();
    state.fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (state.fullscreen) {
        state.width = windowedWidth_;
        state.height = windowedHeight_;
    } else {
        SDL_GetWindowSize(window, &state.width, &state.height);
    }
    state.width = SaneSide(state.width, kSmallestWindowWidth);
    state.height = SaneSide(state.height, kSmallestWindowHeight);
    return state;
}

void SdlDisplay::Reload() {
    if (view_) view_->Invalidate();
}

void SdlDisplay::Show(const VgaAdapter& adapter, std::uint64_t shown, bool everything) {
    if (!window_) return;
    std::string error;
    if (view_->Show(adapter, shown, everything, error)) return;
    // Said once: the renderer is not tried again, and a surface that fails ends it.
    const std::string failure = error;
    const bool fellBack = path_ == WindowPath::Renderer && FallBackToSurface(failure, error) &&
                          view_->Show(adapter, 0, true, error);
    if (fellBack) return;
    WarnLine("morva2: the window cannot be given its picture: " + error);
    throw ProgramExit{kExitWindowRefused};
}

int SdlDisplay::DisplayRate() const {
    SDL_DisplayMode mode;
    if (!window_ || SDL_GetWindowDisplayMode(window_.get(), &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlDisplay::FollowDisplay(double modeRate) {
    if (!view_) return;
    const int rate = DisplayRate();
    vsync_ = view_->WaitForVerticalBlank(rate > 0 && std::abs(rate - modeRate) <= 1.0);
}

void SdlDisplay::ToggleFullscreen() {
    if (!window_) return;
    if (switching_ && SDL_GetTicks64() < switchUntil_) return;
    switching_ = true;
    switchUntil_ = SDL_GetTicks64() + kSwitchWaitMs;
    if (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        LeaveFullscreen();
    } else {
        EnterFullscreen();
    }
    KeepState();
}

// A window manager makes a window full screen when asked; without one (a bare X
// server) the request changes nothing but SDL's idea of the size, and the picture
// is drawn for the whole desktop into the unchanged window. Moving and sizing the
// window to the display first works either way.
void SdlDisplay::EnterFullscreen() {
    SDL_Window* window = window_.get();
    SDL_GetWindowSize(window, &windowedWidth_, &windowedHeight_);
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) == 0) {
        switchWidth_ = bounds.w;
        switchHeight_ = bounds.h;
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlDisplay::LeaveFullscreen() {
    SDL_Window* window = window_.get();
    SDL_SetWindowFullscreen(window, 0);
    if (windowedWidth_ > 0 && windowedHeight_ > 0) {
        const int display = SDL_GetWindowDisplayIndex(window);
        // The display may have shrunk while the window filled it: the old size if it
        // still fits, else the largest that does, centred on the area as it is now
        // (SDL would centre it on the display's bounds from its start).
        const auto usable = UsableNow(window, display);
        if (usable) {
            const WindowSize fits = ChooseWindowSize(0, windowedWidth_, windowedHeight_, usable->w,
                                                     usable->h - kDecorationAllowance);
            windowedWidth_ = fits.width;
            windowedHeight_ = fits.height;
        }
        switchWidth_ = windowedWidth_;
        switchHeight_ = windowedHeight_;
        SDL_SetWindowSize(window, windowedWidth_, windowedHeight_);
        if (usable) {
            SDL_SetWindowPosition(window, usable->x + (usable->w - windowedWidth_) / 2,
                                  usable->y + (usable->h - windowedHeight_) / 2);
        } else {
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                  SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        }
    }
}

ShotReport SdlDisplay::SaveShot(const VgaAdapter& adapter, const std::filesystem::path& folder) {
    if (adapter.Mode() == kModeText)
        return {"morva2: no picture to save in text mode", "no picture to save"};
    std::string error;
    const auto path = SaveNewShot(folder, adapter, error);
    if (!path) return {"morva2: screenshot not saved: " + error, std::string(kShotNotSavedNote)};
    return {"morva2: screenshot saved as " + path->string(), SavedShotNote(*path)};
}

void SdlDisplay::SetTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_.get(), title.c_str());
}

} // namespace morva
