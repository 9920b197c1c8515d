#include "platform/runtime/display_layout.h"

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
        layout.prescaleX = std::max(1, w / pictureWidth);
        layout.prescaleY = std::max(1, h / pictureHeight);
        layout.whole =
            w == pictureWidth * layout.prescaleX && h == pictureHeight * layout.prescaleY;
    }
    return layout;
}

namespace {

// The largest whole multiple of the screen unit that fits; 0 where not even one does.
int WholeScaleFor(int usableWidth, int usableHeight) {
    return std::max(0, std::min(usableWidth / kScreenUnitWidth, usableHeight / kScreenUnitHeight));
}

// The largest size of the screen unit's shape that fits, at least the smallest window.
WindowSize ShapeFit(int usableWidth, int usableHeight) {
    const double scale = std::min(static_cast<double>(usableWidth) / kScreenUnitWidth,
                                  static_cast<double>(usableHeight) / kScreenUnitHeight);
    return {std::max(kSmallestWindowWidth, static_cast<int>(kScreenUnitWidth * scale)),
            std::max(kSmallestWindowHeight, static_cast<int>(kScreenUnitHeight * scale))};
}

WindowSize Multiple(int scale) {
    return {kScreenUnitWidth * scale, kScreenUnitHeight * scale};
}

} // namespace

WindowSize ChooseWindowSize(int scale, int rememberedWidth, int rememberedHeight, int usableWidth,
                            int usableHeight) {
    const int whole = WholeScaleFor(usableWidth, usableHeight);
    if (scale > 0) {
        if (scale <= whole) return Multiple(scale);
        WindowSize size = whole >= 1 ? Multiple(whole) : ShapeFit(usableWidth, usableHeight);
        size.clamped = true;
        return size;
    }
    if (rememberedWidth >= kSmallestWindowWidth && rememberedHeight >= kSmallestWindowHeight &&
        rememberedWidth <= usableWidth && rememberedHeight <= usableHeight)
        return {rememberedWidth, rememberedHeight};
    return whole >= 2 ? Multiple(whole) : ShapeFit(usableWidth, usableHeight);
}

} // namespace morva
