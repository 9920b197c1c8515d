// The window's display over SDL's dummy video driver: the window-surface path's
// pixels against the screenshot conversion, only changed rows drawn again, and what
// happens when a picture view cannot show anything.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/pc/exit_codes.h"
#include "platform/pc/pc.h"
#include "platform/runtime/display_layout.h"
#include "platform/runtime/frame_image.h"
#include "platform/sdl/sdl_display.h"
#include "tests/window/dummy_video_test.h"

namespace morva {
namespace {

class SdlDisplayTest : public DummyVideoTest {
  protected:
    // A picture with something in every row and column: planes of a pattern, or
    // linear bytes, through a DAC of distinct colours.
    void Fill(std::uint8_t mode) {
        adapter.SetVideoMode(mode);
        std::uint8_t dac[768];
        for (int i = 0; i < 768; ++i)
            dac[i] = static_cast<std::uint8_t>((i * 7) % 64);
        adapter.SetDacComponents(0, dac);
        for (int p = 0; p < 4; ++p) {
            auto plane = adapter.MutablePlane(p);
            for (std::size_t i = 0; i < plane.size(); ++i)
                plane[i] = static_cast<std::uint8_t>(i * 13 + i / 80 + p * 57);
        }
    }

    std::uint32_t WindowPixel(int x, int y) {
        SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(WindowId()));
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::uint32_t pixel;
        std::memcpy(&pixel, row + x * 4, 4);
        Uint8 r, g, b;
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
    }
    static std::uint32_t ShotPixel(const FrameImage& image, int x, int y) {
        const std::uint8_t* rgb = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
        return static_cast<std::uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
    }
    // The picture as the window should show it at shown x shown pixels: the shot
    // enlarged sharp by whole numbers, then linearly between pixel centres; the
    // largest difference of any channel at (x, y) of it.
    static int Difference(std::uint32_t window, const FrameImage& shot, int shownWidth,
                          int shownHeight, int x, int y) {
        const int sharpW = shot.width * std::max(1, shownWidth / shot.width);
        const int sharpH = shot.height * std::max(1, shownHeight / shot.height);
        const double u = std::clamp((x + 0.5) * sharpW / shownWidth - 0.5, 0.0, sharpW - 1.0);
        const double v = std::clamp((y + 0.5) * sharpH / shownHeight - 0.5, 0.0, sharpH - 1.0);
        const int u0 = static_cast<int>(u), v0 = static_cast<int>(v);
        auto at = [&](int su, int sv, int shift) {
            su = std::min(su, sharpW - 1) * shot.width / sharpW;
            sv = std::min(sv, sharpH - 1) * shot.height / sharpH;
            return static_cast<double>((ShotPixel(shot, su, sv) >> shift) & 0xFF);
        };
        int worst = 0;
        for (int shift : {0, 8, 16}) {
            const double fu = u - u0, fv = v - v0;
            const double want =
                (at(u0, v0, shift) * (1 - fu) + at(u0 + 1, v0, shift) * fu) * (1 - fv) +
                (at(u0, v0 + 1, shift) * (1 - fu) + at(u0 + 1, v0 + 1, shift) * fu) * fv;
            worst = std::max(worst, static_cast<int>(std::lround(std::abs(
                                        static_cast<double>((window >> shift) & 0xFF) - want))));
        }
        return worst;
    }
    // A window of one screen unit (656x496), whatever the dummy desktop's size.
    static WindowOptions Options(WindowPath path) {
        WindowOptions options;
        options.scale = 1;
        options.path = path;
        return options;
    }
    static Uint32 WindowId() {
        for (Uint32 id = 1; id < 256; ++id)
            if (SDL_GetWindowFromID(id)) return id;
        return 0;
    }

    // Shows the rows changed since the last call, as the real-time core asks for them.
    void Show(SdlDisplay& display, bool everything = false) {
        display.Show(adapter, shown, everything || !shownOnce);
        shown = adapter.Generation();
        shownOnce = true;
    }

    VgaAdapter adapter;
    std::uint64_t shown = 0;
    bool shownOnce = false;
};

TEST_F(SdlDisplayTest, TheSurfaceShowsTheScreenshotEnlargedSharpThenSmoothly) {
    for (const std::uint8_t mode : {kModePlanar640, kModeLinear320}) {
        SdlDisplay display(Options(WindowPath::Surface));
        std::string error;
        ASSERT_TRUE(display.Open(error)) << error;
        ASSERT_EQ(display.Path(), WindowPath::Surface);
        Fill(mode);
        Show(display);
        FrameImage shot;
        RenderFrame(adapter, shot);
        // A 656x496 window: the picture at 8,8 as 640x480 (320x200 twice as wide
        // and twice as tall, then 1.2 times as tall smoothly).
        for (int y = 0; y < 480; y += 3) {
            for (int x = 0; x < 640; x += 5) {
                ASSERT_LE(Difference(WindowPixel(8 + x, 8 + y), shot, 640, 480, x, y), 2)
                    << "mode " << int{mode} << " at " << x << "," << y;
            }
        }
        if (mode == kModePlanar640) {
            EXPECT_EQ(WindowPixel(8 + 100, 8 + 100), ShotPixel(shot, 100, 100))
                << "its own size: pixel for pixel";
        }
        const RowConverter border(adapter, PixelLayout{16, 8, 0, 0});
        EXPECT_EQ(WindowPixel(3, 300), border.Border()) << "the overscan colour around it";

        // A size in between: the same screen as the renderer's, sharp then smooth.
        SDL_SetWindowSize(SDL_GetWindowFromID(WindowId()), 1000, 800);
        Show(display, true);
        const PixelRect screen = LayoutDisplay(1000, 800, 0, 0).picture;
        for (int y = 0; y < screen.h; y += 7) {
            for (int x = 0; x < screen.w; x += 3) {
                ASSERT_LE(Difference(WindowPixel(screen.x + x, screen.y + y), shot, screen.w,
                                     screen.h, x, y),
                          2)
                    << "mode " << int{mode} << " at " << x << "," << y << " of 1000x800";
            }
        }
    }
}

TEST_F(SdlDisplayTest, OnlyRowsTheProgramChangedAreDrawnAgain) {
    SdlDisplay display(Options(WindowPath::Surface));
    std::string error;
    ASSERT_TRUE(display.Open(error)) << error;
    Fill(kModePlanar640);
    Show(display);

    // Marks window rows of picture rows 10 and 200; the program then writes row 200.
    SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(WindowId()));
    for (const int row : {10, 200})
        std::memset(static_cast<std::uint8_t*>(surface->pixels) + (8 + row) * surface->pitch + 32,
                    0x5A, 16);
    adapter.SetMapMask(0x0F);
    adapter.Write(static_cast<std::uint16_t>(200 * 80 + 3), 0xFF);
    Show(display);
    FrameImage shot;
    RenderFrame(adapter, shot);
    EXPECT_EQ(WindowPixel(8 + 24, 8 + 200), ShotPixel(shot, 24, 200)) << "changed row drawn";
    EXPECT_EQ(WindowPixel(8 + 2, 8 + 10), 0x5A5A5Au) << "an unchanged row is left alone";

    // A DAC change colours every row.
    const std::uint8_t colour[3] = {1, 2, 3};
    adapter.SetDacComponents(100, colour);
    Show(display);
    RenderFrame(adapter, shot);
    EXPECT_EQ(WindowPixel(8 + 2, 8 + 10), ShotPixel(shot, 2, 10));
}

// A view that fails every Show with a reason.
class FailingView final : public PictureView {
  public:
    bool Show(const VgaAdapter&, std::uint64_t, bool, std::string& error) override {
        error = "texture lost";
        return false;
    }
    void Invalidate() override {}
};

TEST_F(SdlDisplayTest, AFailingRendererIsSaidOnceAndTheSurfaceTakesOver) {
    SdlDisplay display(Options(WindowPath::Renderer),
                       [](SDL_Window* window, WindowPath path,
                          std::string& error) -> std::unique_ptr<PictureView> {
                           if (path == WindowPath::Renderer) return std::make_unique<FailingView>();
                           return MakePictureView(window, path, error);
                       });
    std::string error;
    ASSERT_TRUE(display.Open(error)) << error;
    Fill(kModePlanar640);
    testing::internal::CaptureStderr();
    Show(display);
    adapter.Write(100, 1);
    Show(display);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "morva2: the window cannot show the picture: texture lost\n"
                    "morva2: showing it in the window's own memory instead\n");
    EXPECT_EQ(display.Path(), WindowPath::Surface);
}

TEST_F(SdlDisplayTest, AWindowThatCanShowNothingEndsWithItsOwnCode) {
    SdlDisplay display(Options(WindowPath::Renderer),
                       [](SDL_Window*, WindowPath, std::string&) -> std::unique_ptr<PictureView> {
                           return std::make_unique<FailingView>();
                       });
    std::string error;
    ASSERT_TRUE(display.Open(error)) << error;
    Fill(kModeLinear320);
    testing::internal::CaptureStderr();
    try {
        Show(display);
        ADD_FAILURE() << "the program went on with a black window";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, kExitWindowRefused);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("morva2: the window cannot be given its picture: texture lost"),
              std::string::npos)
        << said;
}

TEST_F(SdlDisplayTest, NoRendererAtAllMeansTheSurfaceFromTheStart) {
    SdlDisplay display(Options(WindowPath::Renderer),
                       [](SDL_Window* window, WindowPath path,
                          std::string& error) -> std::unique_ptr<PictureView> {
                           if (path == WindowPath::Surface)
                               return MakePictureView(window, path, error);
                           error = "no renderer";
                           return nullptr;
                       });
    std::string error;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(display.Open(error)) << error;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no renderer"), std::string::npos);
    EXPECT_EQ(display.Path(), WindowPath::Surface);
}

} // namespace
} // namespace morva
