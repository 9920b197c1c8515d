#include "platform/sdl/surface_view.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace morva {

namespace {

// The window surface's pixel layout; fixed bits make any alpha opaque.
bool LayoutOf(const SDL_PixelFormat& format, PixelLayout& layout) {
    if (format.BytesPerPixel != 4) return false;
    layout = {format.Rshift, format.Gshift, format.Bshift, format.Amask};
    return true;
}

} // namespace

void SurfaceView::PreferPlainSurface() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool SurfaceView::Show(const VgaAdapter& adapter, std::uint64_t shown, bool everything,
                       std::string& error) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        error = std::string("no window surface: ") + SDL_GetError();
        return false;
    }
    PixelLayout layout;
    if (!LayoutOf(*surface->format, layout)) {
        error = "the window surface has " + std::to_string(surface->format->BitsPerPixel) +
                "-bit pixels, not 32";
        return false;
    }
    const RowConverter converter(adapter, layout);
    if (converter.Width() == 0) return true;                  // text mode: nothing to show
    if (adapter.FrameGeneration() > shown) everything = true; // the border may have changed
    if (surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_ ||
        converter.Width() != pictureWidth_ || converter.Height() != pictureHeight_) {
        // A new surface (the window was resized) or a new mode: all of it again.
        surface_ = surface;
        surfaceWidth_ = surface->w;
        surfaceHeight_ = surface->h;
        pictureWidth_ = converter.Width();
        pictureHeight_ = converter.Height();
        screen_ = LayoutDisplay(surfaceWidth_, surfaceHeight_, 0, 0).picture;
        row_.resize(static_cast<std::size_t>(pictureWidth_));
        column_.resize(static_cast<std::size_t>(screen_.w));
        for (int x = 0; x < screen_.w; ++x)
            column_[static_cast<std::size_t>(x)] =
                static_cast<std::uint16_t>(x * pictureWidth_ / screen_.w);
        everything = true;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        error = std::string("the window surface cannot be drawn on: ") + SDL_GetError();
        return false;
    }
    if (everything) {
        SDL_FillRect(surface, nullptr, converter.Border());
        runs_.assign(1, RowRun{0, pictureHeight_});
    } else {
        ChangedRows(adapter, shown, kJoinGap, runs_);
    }
    rects_.clear();
    for (const RowRun& run : runs_) {
        SDL_Rect band{screen_.x, 0, screen_.w, 0};
        for (int row = run.first; row < run.first + run.count; ++row) {
            const SDL_Rect drawn = DrawRow(converter, row);
            if (band.h == 0) band.y = drawn.y;
            band.h = drawn.y + drawn.h - band.y;
        }
        if (band.h > 0) rects_.push_back(band);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    const int sent = everything ? SDL_UpdateWindowSurface(window_)
                                : SDL_UpdateWindowSurfaceRects(window_, rects_.data(),
                                                               static_cast<int>(rects_.size()));
    if (sent != 0) {
        surface_ = nullptr; // fetch it again next time
        error = std::string("the window surface cannot be shown: ") + SDL_GetError();
        return false;
    }
    return true;
}

SDL_Rect SurfaceView::DrawRow(const RowConverter& converter, int row) {
    const PixelRect& picture = screen_;
    const int top = FirstShownRow(row, picture.h, pictureHeight_);
    const int bottom = FirstShownRow(row + 1, picture.h, pictureHeight_);
    if (top == bottom) return {picture.x, picture.y + top, picture.w, 0}; // shrunk away
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    auto rowAt = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(pixels + (picture.y + y) * surface_->pitch) +
               picture.x;
    };
    std::uint32_t* first = rowAt(top);
    if (picture.w == pictureWidth_) {
        converter.ConvertRow(row, first);
    } else {
        converter.ConvertRow(row, row_.data());
        Widen(row_.data(), first);
    }
    const std::size_t bytes = static_cast<std::size_t>(picture.w) * sizeof(std::uint32_t);
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(rowAt(y), first, bytes);
    return {picture.x, picture.y + top, picture.w, bottom - top};
}

void SurfaceView::Widen(const std::uint32_t* row, std::uint32_t* out) const {
    const int shown = screen_.w;
    if (shown % pictureWidth_ == 0) {
        const int times = shown / pictureWidth_;
        for (int x = 0; x < pictureWidth_; ++x, out += times)
            std::fill_n(out, times, row[x]);
        return;
    }
    for (int x = 0; x < shown; ++x)
        out[x] = row[column_[static_cast<std::size_t>(x)]];
}

} // namespace morva
