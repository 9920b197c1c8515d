#include "platform/runtime/shot_png.h"

#include "platform/files/png_file.h"
#include "platform/runtime/frame_image.h"

namespace morva {

bool WriteShotPng(const VgaAdapter& adapter, const std::string& path, std::string& error,
                  Existing existing) {
    FrameImage image;
    RenderFrame(adapter, image);
    if (image.width == 0) {
        error = "the display is in text mode";
        return false;
    }
    return WritePngRgb(path, image.width, image.height, image.rgb, error, existing);
}

} // namespace morva
