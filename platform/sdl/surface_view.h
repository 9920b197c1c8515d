#pragma once
// The picture in the window's own memory (SDL's window surface, with OpenGL kept
// out): the changed rows converted into the surface, their pixels and rows repeated
// to fill the same 4:3 screen as the renderer's (whole multiples at the window's
// own sizes, sharp but uneven in between), on a border of the overscan colour, and
// only those rows sent to the display.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display_layout.h"
#include "platform/frame_image.h"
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
    // Draws picture row `row` into every surface row that shows it; the rows drawn
    // as a rectangle of the surface.
    SDL_Rect DrawRow(const RowConverter& converter, int row);
    // Repeats (or leaves out) pixels of a picture row to fill a row of the screen.
    void Widen(const std::uint32_t* row, std::uint32_t* out) const;

    SDL_Window* window_;             // not owned
    SDL_Surface* surface_ = nullptr; // the window's; SDL frees it
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    PixelRect screen_;                  // where the picture goes in the surface
    std::vector<std::uint16_t> column_; // the picture column of each screen column
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    std::vector<std::uint32_t> row_;
    std::vector<RowRun> runs_;
    std::vector<SDL_Rect> rects_;
};

} // namespace morva
