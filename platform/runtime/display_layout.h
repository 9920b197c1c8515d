#pragma once
// Where the picture goes in the window: the 4:3 screen of a VGA monitor (320x200 and
// 640x480 alike fill it), with a margin of border colour around it as the
// overscan shows on a monitor, as large as the window allows.
namespace morva {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct DisplayLayout {
    PixelRect picture; // in the window's drawable pixels
    // The whole-number enlargement done with sharp pixels before the last, smooth
    // step to the picture's size (at least 1 each way).
    int prescaleX = 1;
    int prescaleY = 1;
    // The sharp enlargement alone gives the picture's size: no smooth step is left.
    bool whole = false;
};

// The screen as a 640x480 picture and its border (8 pixels each side in the
// 480-line mode), the unit that is fitted into the window.
inline constexpr int kScreenUnitWidth = 656;
inline constexpr int kScreenUnitHeight = 496;
inline constexpr int kShownWidth = 640;
inline constexpr int kShownHeight = 480;

DisplayLayout LayoutDisplay(int drawableWidth, int drawableHeight, int pictureWidth,
                            int pictureHeight);

// The window's size on a desktop whose usable area (what panels and the title bar
// leave of the display) is usableWidth x usableHeight.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool clamped = false; // the scale asked for did not fit: this is the largest that does
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// scale: the whole multiple of the screen unit asked for, 0 for none; remembered: the
// size the window had at the end of the last run, 0 x 0 for none. A scale that fits
// is taken; one that does not, the largest whole multiple that fits (or, where not
// even one does, the largest size of the unit's shape). Else a remembered size that
// fits; else the largest whole multiple that fits, and where that is one (or none),
// the largest size of the unit's shape that fits, never smaller than a quarter unit.
WindowSize ChooseWindowSize(int scale, int rememberedWidth, int rememberedHeight, int usableWidth,
                            int usableHeight);

// The smallest window: a quarter of the screen unit each way.
inline constexpr int kSmallestWindowWidth = kScreenUnitWidth / 4;
inline constexpr int kSmallestWindowHeight = kScreenUnitHeight / 4;
// The largest picture the window shows, each way: an 8K display's width and more. A
// window made larger from outside is given this size back, and no larger size is
// kept between runs.
inline constexpr int kLargestWindowSide = 8192;

} // namespace morva
