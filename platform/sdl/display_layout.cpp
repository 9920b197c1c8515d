/*
 * Works out in whole pixels where a picture goes in a window: a centred 4:3 area scaled by the
 * tighter side, and whole-number enlargement factors for it. LayoutSharp starts from
 * LayoutDisplay's rectangle and narrows it to a whole multiple of the picture's width.
 */
#include "platform/sdl/display_layout.h"

#include <algorithm>
#include <cmath>

namespace morva {

DisplayLayout LayoutDisplay(int drawableWidth, int drawableHeight, int pictureWidth,
                            int pictureHeight) {
    DisplayLayout layout;
    const double scale = std::min(static_cast<double>(drawableWidth) / kScreenUnitWidth,
                                  static_cast<double>(drawableHeight) / kScreenUnitHeight);
    // Width from height keeps the 4:3 shape exact to the pixel.
    const int h = std::max(1, static_cast<int>(std::lround(kShownHeight * scale)));
    const int w = std::max(1, static_cast<int>(std::lround(h * 4.0 / 3.0)));
    layout.picture = {(drawableWidth - w) / 2, (drawableHeight - h) / 2, w, h};
    if (pictureWidth > 0 && pictureHeight > 0) {
        // Rounded down, so 1000 shown over 320 picture pixels gives 3; a picture larger than its
        // area still gets 1.
        layout.prescaleX = std::max(1, w / pictureWidth);
        layout.prescaleY = std::max(1, h / pictureHeight);
    }
    return layout;
}

SharpLayout LayoutSharp(int drawableWidth, int drawableHeight, int pictureWidth,
                        int pictureHeight) {
    SharpLayout sharp;
    if (pictureWidth <= 0 || pictureHeight <= 0) return sharp;
    const PixelRect screen = LayoutDisplay(drawableWidth, drawableHeight, 0, 0).picture;
    // With screen.w 1000 and a picture 320 wide the scale is 3, and the result is 960 by 720.
    sharp.scaleX = screen.w / pictureWidth;
    if (sharp.scaleX == 0) {
        sharp.picture = screen; // smaller than the mode: columns and rows are picked
        return sharp;
    }
    const int w = pictureWidth * sharp.scaleX;
    const int h = std::max(1, w * 3 / 4);
    sharp.picture = {(drawableWidth - w) / 2, (drawableHeight - h) / 2, w, h};
    return sharp;
}

int WindowScaleFor(int usableWidth, int usableHeight) {
    // An area smaller than one unit screen still gives 1.
    return std::max(1, std::min(usableWidth / kScreenUnitWidth, usableHeight / kScreenUnitHeight));
}

} // namespace morva
