#include "platform/sdl/renderer_view.h"

#include "platform/runtime/display_layout.h"

namespace morva {

namespace {

// SDL_PIXELFORMAT_ARGB8888: the texture layout that OpenGL takes without repacking.
constexpr PixelLayout kTextureLayout{16, 8, 0, 0xFF000000};

} // namespace

std::unique_ptr<RendererView> RendererView::Create(SDL_Window* window, std::string& error) {
    // Frames are paced by the emulated retrace, not by the monitor, unless the
    // display's frames are followed (WaitForVerticalBlank).
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    RendererHandle renderer(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<RendererView>(new RendererView(std::move(renderer)));
}

void RendererView::Invalidate() {
    prescaled_.reset();
    picture_.reset();
    pictureWidth_ = pictureHeight_ = prescaledWidth_ = prescaledHeight_ = 0;
}

bool RendererView::WaitForVerticalBlank(bool on) {
    if (SDL_RenderSetVSync(renderer_.get(), on ? 1 : 0) != 0) return false;
    SDL_RendererInfo info;
    return on && SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

bool RendererView::EnsurePicture(int width, int height, std::string& error) {
    if (picture_ && width == pictureWidth_ && height == pictureHeight_) return true;
    Invalidate();
    picture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!picture_) {
        error = std::string("no texture for the picture: ") + SDL_GetError();
        return false;
    }
    SDL_SetTextureScaleMode(picture_.get(), SDL_ScaleModeNearest);
    pictureWidth_ = width;
    pictureHeight_ = height;
    return true;
}

bool RendererView::Show(const VgaAdapter& adapter, std::uint64_t shown, bool everything,
                        std::string& error) {
    const RowConverter converter(adapter, kTextureLayout);
    if (converter.Width() == 0) return true; // text mode: nothing to show
    if (!picture_ || converter.Width() != pictureWidth_ || converter.Height() != pictureHeight_) {
        everything = true;
    }
    if (!EnsurePicture(converter.Width(), converter.Height(), error)) return false;
    if (everything) {
        runs_.assign(1, RowRun{0, converter.Height()});
    } else {
        ChangedRows(adapter, shown, kJoinGap, runs_);
    }
    // Only the locked rows are uploaded; they are written whole, so what the
    // texture's memory held before does not matter.
    for (const RowRun& run : runs_) {
        const SDL_Rect rows{0, run.first, converter.Width(), run.count};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(picture_.get(), &rows, &pixels, &pitch) != 0) {
            error = std::string("the picture's texture cannot be updated: ") + SDL_GetError();
            return false;
        }
        converter.ConvertRows(run.first, run.count, pixels, pitch);
        SDL_UnlockTexture(picture_.get());
    }
    Draw(converter.Border());
    return true;
}

bool RendererView::EnsurePrescaled(int width, int height) {
    if (!SDL_RenderTargetSupported(renderer_.get())) return false;
    if (prescaled_ && width == prescaledWidth_ && height == prescaledHeight_) return true;
    prescaled_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, width, height));
    prescaledWidth_ = prescaled_ ? width : 0;
    prescaledHeight_ = prescaled_ ? height : 0;
    if (prescaled_) SDL_SetTextureScaleMode(prescaled_.get(), SDL_ScaleModeLinear);
    return prescaled_ != nullptr;
}

void RendererView::Draw(std::uint32_t border) {
    SDL_Renderer* renderer = renderer_.get();
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GetRendererOutputSize(renderer, &drawableWidth, &drawableHeight);
    const DisplayLayout layout =
        LayoutDisplay(drawableWidth, drawableHeight, pictureWidth_, pictureHeight_);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(border >> 16),
                           static_cast<Uint8>(border >> 8), static_cast<Uint8>(border), 255);
    SDL_RenderClear(renderer);
    const SDL_Rect target{layout.picture.x, layout.picture.y, layout.picture.w, layout.picture.h};
    const int sharpWidth = pictureWidth_ * layout.prescaleX;
    const int sharpHeight = pictureHeight_ * layout.prescaleY;
    // A whole-number fit needs no smoothing pass; without a prescaled texture the
    // picture goes straight to its place too, sharp, if uneven.
    const bool wholeFit = sharpWidth == target.w && sharpHeight == target.h;
    if (!wholeFit && EnsurePrescaled(sharpWidth, sharpHeight)) {
        SDL_SetRenderTarget(renderer, prescaled_.get());
        SDL_RenderCopy(renderer, picture_.get(), nullptr, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, prescaled_.get(), nullptr, &target);
    } else {
        SDL_RenderCopy(renderer, picture_.get(), nullptr, &target);
    }
    SDL_RenderPresent(renderer);
}

} // namespace morva
