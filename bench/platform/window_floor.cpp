// The floor of what showing a scrolling picture costs: a plain SDL program that
// writes a band of whole-width rows into its window's surface and hands it to the
// display server at 59.94 Hz, doing nothing else. bench/window.sh measures it
// beside the magazine with the same number of rows a frame, so that the two differ
// only by what the magazine does beyond sending its pixels.
//   window_floor --size WxH | --fullscreen   --rows N   [--inset X] [--seconds S]
// --inset X sends the rows X pixels short of each side instead (a picture beside a
// border), to see what the display server copies faster.
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

namespace {

struct Options {
    int width = 1312;
    int height = 992;
    bool fullscreen = false;
    int rows = 0;
    int inset = 0;
    double seconds = 3600;
};

// The whole of `text` as a number; anything else is refused.
template <typename Number> bool ParseNumber(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseSize(std::string_view text, Options& options) {
    const auto x = text.find('x');
    return x != std::string_view::npos && ParseNumber(text.substr(0, x), options.width) &&
           ParseNumber(text.substr(x + 1), options.height);
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--size" && hasValue) {
            if (!ParseSize(argv[++i], options)) return false;
        } else if (arg == "--rows" && hasValue) {
            if (!ParseNumber(argv[++i], options.rows)) return false;
        } else if (arg == "--inset" && hasValue) {
            if (!ParseNumber(argv[++i], options.inset)) return false;
        } else if (arg == "--seconds" && hasValue) {
            if (!ParseNumber(argv[++i], options.seconds)) return false;
        } else {
            return false;
        }
    }
    return options.rows > 0 && options.width > 0 && options.height > 0 && options.inset >= 0 &&
           2 * options.inset < options.width;
}

// One frame: `rows` rows from `top` on (going round the surface), `inset` short of
// each side, a new colour each.
void DrawBand(SDL_Surface* surface, int top, int rows, int inset, std::uint32_t colour) {
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int i = 0; i < rows; ++i) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(pixels + ((top + i) % surface->h) * surface->pitch);
        std::fill_n(row + inset, surface->w - 2 * inset, colour + static_cast<std::uint32_t>(i));
    }
}

int Run(const Options& options) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window_floor: %s\n", SDL_GetError());
        return 1;
    }
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window =
        SDL_CreateWindow("window floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window) {
        std::fprintf(stderr, "window_floor: %s\n", SDL_GetError());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(800.0 * 525.0 / 25'175'000.0));
    const Clock::time_point start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(options.seconds));
    std::uint32_t colour = 0xFF000000u;
    int top = 0;
    for (Clock::time_point tick = start; tick < end; tick += period) {
        std::this_thread::sleep_until(tick);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) tick = end;
        }
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) break;
        const int rows = std::min(options.rows, surface->h);
        const int inset = std::min(options.inset, (surface->w - 1) / 2);
        DrawBand(surface, top, rows, inset, colour += 0x010203u);
        // The band as rectangles: one, or two where it goes round.
        const int width = surface->w - 2 * inset;
        const int first = std::min(rows, surface->h - top);
        SDL_Rect rects[2] = {{inset, top, width, first}, {inset, 0, width, rows - first}};
        SDL_UpdateWindowSurfaceRects(window, rects, rects[1].h > 0 ? 2 : 1);
        top = (top + 3) % surface->h;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: window_floor --size WxH | --fullscreen  --rows N  [--seconds S]\n");
        return 64;
    }
    return Run(options);
}
