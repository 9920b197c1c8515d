#include "platform/sdl/surface_view.h"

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
        const DisplayLayout fit =
            LayoutDisplay(surfaceWidth_, surfaceHeight_, pictureWidth_, pictureHeight_);
        screen_ = fit.picture;
        scaler_.Resize(pictureWidth_, pictureHeight_, screen_.w, screen_.h, fit.prescaleX,
                       fit.prescaleY);
        row_.resize(static_cast<std::size_t>(pictureWidth_));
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
        const SDL_Rect band = DrawRun(converter, run);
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

SDL_Rect SurfaceView::DrawRun(const RowConverter& converter, const RowRun& run) {
    auto* pixels = static_cast<std::uint8_t*>(surface_->pixels);
    auto rowAt = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(pixels + (screen_.y + y) * surface_->pitch) +
               screen_.x;
    };
    const ShownRows shown = scaler_.ShownRowsOf(run.first, run.count);
    if (scaler_.SharpRows()) {
        // Each row converted (at the picture's own width) or widened straight into
        // its first shown row, copied to the others.
        const std::size_t bytes = static_cast<std::size_t>(screen_.w) * sizeof(std::uint32_t);
        for (int row = run.first; row < run.first + run.count; ++row) {
            const ShownRows rows = scaler_.ShownRowsOf(row, 1);
            if (rows.begin == rows.end) continue; // shrunk away
            std::uint32_t* first = rowAt(rows.begin);
            if (scaler_.SameWidth()) {
                converter.ConvertRow(row, first);
            } else {
                converter.ConvertRow(row, row_.data());
                scaler_.WidenRow(row_.data(), first);
            }
            for (int y = rows.begin + 1; y < rows.end; ++y)
                std::memcpy(rowAt(y), first, bytes);
        }
    } else {
        // Each shown row drawn as soon as its picture rows are in, while they are
        // still in the processor's cache.
        int y = shown.begin;
        for (int row = run.first; row < run.first + run.count; ++row) {
            converter.ConvertRow(row, row_.data());
            scaler_.SetRow(row, row_.data());
            for (; y < shown.end && scaler_.LastPictureRowOf(y) <= row; ++y)
                scaler_.DrawRow(y, rowAt(y));
        }
        for (; y < shown.end; ++y)
            scaler_.DrawRow(y, rowAt(y));
    }
    // The band is sent at the window's whole width, border and all: the display
    // server copies whole rows of its window in one move, where a rectangle that
    // starts beside the border takes its slower general copy.
    return {0, screen_.y + shown.begin, surfaceWidth_, shown.end - shown.begin};
}

} // namespace morva
