#include "platform/sdl/sdl_display.h"

#include <algorithm>

#include "platform/png_file.h"
#include "platform/sdl/display_layout.h"
#include "platform/sdl/shot_names.h"

namespace morva {

namespace {
// Room left on the desktop for the window's title bar and frame.
constexpr int kDecorationAllowance = 64;
} // namespace

bool SdlDisplay::Open(std::string& error) {
    int scale = options_.scale;
    SDL_Rect usable;
    if (scale == 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = WindowScaleFor(usable.w, usable.h - kDecorationAllowance);
    }
    scale = std::max(scale, 1);
    window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenUnitWidth * scale, kScreenUnitHeight * scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kScreenUnitWidth / 4, kScreenUnitHeight / 4);
    // Frames are paced by the emulated retrace, not by the monitor: no vsync.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = SDL_GetError();
        Close();
        return false;
    }
    shownOnce_ = false;
    if (options_.fullscreen) EnterFullscreen();
    return true;
}

void SdlDisplay::Close() {
    DestroyTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
}

void SdlDisplay::DestroyTextures() {
    if (picture_) SDL_DestroyTexture(picture_);
    if (prescaled_) SDL_DestroyTexture(prescaled_);
    picture_ = prescaled_ = nullptr;
    pictureWidth_ = pictureHeight_ = prescaledWidth_ = prescaledHeight_ = 0;
}

void SdlDisplay::Reload() {
    DestroyTextures();
    shownOnce_ = false;
}

void SdlDisplay::Present(const VgaAdapter& adapter, bool repaint) {
    if (!window_) return;
    const bool changed = !shownOnce_ || adapter.Generation() != shownGeneration_;
    if (!changed && !repaint) return;
    if (changed) {
        RenderFrame(adapter, image_);
        Upload();
        shownGeneration_ = adapter.Generation();
        shownOnce_ = true;
    }
    Draw();
}

void SdlDisplay::Upload() {
    if (image_.width == 0) return;
    if (image_.width != pictureWidth_ || image_.height != pictureHeight_) {
        DestroyTextures();
        picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     image_.width, image_.height);
        if (!picture_) return;
        SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
        pictureWidth_ = image_.width;
        pictureHeight_ = image_.height;
    }
    SDL_UpdateTexture(picture_, nullptr, image_.rgb.data(), image_.width * 3);
}

bool SdlDisplay::EnsurePrescaled(int width, int height) {
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    if (prescaled_ && width == prescaledWidth_ && height == prescaledHeight_) return true;
    if (prescaled_) SDL_DestroyTexture(prescaled_);
    prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width, height);
    prescaledWidth_ = prescaled_ ? width : 0;
    prescaledHeight_ = prescaled_ ? height : 0;
    if (prescaled_) SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    return prescaled_ != nullptr;
}

void SdlDisplay::Draw() {
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &drawableWidth, &drawableHeight);
    const DisplayLayout layout =
        LayoutDisplay(drawableWidth, drawableHeight, pictureWidth_, pictureHeight_);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, image_.border[0], image_.border[1], image_.border[2], 255);
    SDL_RenderClear(renderer_);
    if (picture_) {
        const SDL_Rect target{layout.picture.x, layout.picture.y, layout.picture.w,
                              layout.picture.h};
        const int sharpWidth = pictureWidth_ * layout.prescaleX;
        const int sharpHeight = pictureHeight_ * layout.prescaleY;
        if (sharpWidth == target.w && sharpHeight == target.h) {
            // A whole-number fit needs no smoothing pass.
            SDL_RenderCopy(renderer_, picture_, nullptr, &target);
        } else if (EnsurePrescaled(sharpWidth, sharpHeight)) {
            SDL_SetRenderTarget(renderer_, prescaled_);
            SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, prescaled_, nullptr, &target);
        } else {
            SDL_RenderCopy(renderer_, picture_, nullptr, &target); // sharp, if uneven
        }
    }
    SDL_RenderPresent(renderer_);
}

void SdlDisplay::ToggleFullscreen() {
    if (!window_) return;
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) {
        LeaveFullscreen();
    } else {
        EnterFullscreen();
    }
}

// A window manager makes a window full screen when asked; without one (a bare X
// server) the request changes nothing but SDL's idea of the size, and the picture
// is drawn for the whole desktop into the unchanged window. Moving and sizing the
// window to the display first works either way.
void SdlDisplay::EnterFullscreen() {
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlDisplay::LeaveFullscreen() {
    SDL_SetWindowFullscreen(window_, 0);
    if (windowedWidth_ > 0 && windowedHeight_ > 0) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        const int display = SDL_GetWindowDisplayIndex(window_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
}

std::string SdlDisplay::SaveShot(const VgaAdapter& adapter, const std::filesystem::path& folder) {
    FrameImage image;
    RenderFrame(adapter, image);
    if (image.width == 0) return "morva2: no picture to save in text mode";
    std::string error;
    const auto path = SaveNewShot(folder, image.width, image.height, image.rgb, error);
    if (!path) return "morva2: screenshot not saved: " + error;
    return "morva2: screenshot saved as " + path->string();
}

} // namespace morva
