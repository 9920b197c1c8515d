#pragma once
// The picture through SDL's renderer: a streaming texture of the mode's own size,
// its changed rows converted straight into the texture's memory, enlarged sharply by
// a whole number and then smoothly to the 4:3 screen, on a border of the overscan
// colour.
#include <memory>
#include <vector>

#include "platform/runtime/frame_image.h"
#include "platform/sdl/picture_view.h"
#include "platform/sdl/sdl_handles.h"

namespace morva {

class RendererView final : public PictureView {
  public:
    // The view of a window, or nothing (with SDL's reason) when it gets no renderer.
    static std::unique_ptr<RendererView> Create(SDL_Window* window, std::string& error);

    bool Show(const VgaAdapter& adapter, std::uint64_t shown, bool everything,
              std::string& error) override;
    void Invalidate() override;
    bool WaitForVerticalBlank(bool on) override;

  private:
    explicit RendererView(RendererHandle renderer) : renderer_(std::move(renderer)) {}
    bool EnsurePicture(int width, int height, std::string& error);
    bool EnsurePrescaled(int width, int height);
    void Draw(std::uint32_t border);

    RendererHandle renderer_; // declared first: it outlives its textures
    TextureHandle picture_;
    TextureHandle prescaled_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    int prescaledWidth_ = 0;
    int prescaledHeight_ = 0;
    std::vector<RowRun> runs_;
};

} // namespace morva
