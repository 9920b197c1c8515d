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
};

// The screen as a 640x480 picture and its border (8 pixels each side in the
// 480-line mode), the unit that is fitted into the window.
inline constexpr int kScreenUnitWidth = 656;
inline constexpr int kScreenUnitHeight = 496;
inline constexpr int kShownWidth = 640;
inline constexpr int kShownHeight = 480;

DisplayLayout LayoutDisplay(int drawableWidth, int drawableHeight, int pictureWidth,
                            int pictureHeight);

// Drawn without smoothing (the window-surface path), row y of a picture shown
// `shownHeight` rows tall shows picture row y * pictureHeight / shownHeight (and
// columns likewise): whole multiples where the sizes divide, else a row or column
// now and then one more. The first row that shows picture row `row`; row
// pictureHeight gives shownHeight.
constexpr int FirstShownRow(int row, int shownHeight, int pictureHeight) {
    return (row * shownHeight + pictureHeight - 1) / pictureHeight;
}

// The window size for a desktop area: the largest whole multiple of the screen unit
// that fits, at least one.
int WindowScaleFor(int usableWidth, int usableHeight);

} // namespace morva
