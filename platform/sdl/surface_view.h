#pragma once
// The picture in the window's own memory (SDL's window surface, with OpenGL kept
// out): the changed rows converted and enlarged as the renderer's path does (sharp
// by whole numbers, then smoothly by the last fraction, picture_scaler.h) into the
// same 4:3 screen on a border of the overscan colour, and only the window rows that
// show them drawn and sent to the display.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/runtime/display_layout.h"
#include "platform/runtime/frame_image.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/picture_view.h"

namespace morva {

class SurfaceView final : public PictureView {
  public:
    // Asks SDL for a surface that is not drawn through OpenGL; call before any
    // surface of the window is made.
    static void PreferPlainSurface();

    explicit SurfaceView(SDL_Window* window) : window_(window) {}

    bool Show(const VgaAdapter& adapter, std::uint64_t shown, bool everything,
              std::string& error) override;
    void Invalidate() override { surface_ = nullptr; }

  private:
    // Takes in the picture rows of a run and draws the surface rows that show
    // them; those rows as a rectangle of the surface.
    SDL_Rect DrawRun(const RowConverter& converter, const RowRun& run);

    SDL_Window* window_;             // not owned
    SDL_Surface* surface_ = nullptr; // the window's; SDL frees it
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    PixelRect screen_; // where the picture goes in the surface
    PictureScaler scaler_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    std::vector<std::uint32_t> row_;
    std::vector<RowRun> runs_;
    std::vector<SDL_Rect> rects_;
};

} // namespace morva
