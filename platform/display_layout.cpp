#include "platform/display_layout.h"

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
    }
    return layout;
}

int WindowScaleFor(int usableWidth, int usableHeight) {
    return std::max(1, std::min(usableWidth / kScreenUnitWidth, usableHeight / kScreenUnitHeight));
}

} // namespace morva
