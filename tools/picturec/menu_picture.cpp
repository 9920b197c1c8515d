#include "tools/picturec/menu_picture.h"

#include "tools/common/generated_source.h"

namespace morva::picturec {
namespace {

// The area the header line's text is drawn into: rows 7..26, byte columns 3..38.
constexpr int kHeaderLineTop = 7;
constexpr int kHeaderLineBottom = 26;
constexpr int kHeaderLineLeft = 3 * 8;
constexpr int kHeaderLineRight = 39 * 8 - 1;

bool InHeaderLine(int x, int y) {
    return y >= kHeaderLineTop && y <= kHeaderLineBottom && x >= kHeaderLineLeft &&
           x <= kHeaderLineRight;
}

// Header art pixels have plane 2 set, and plane 3 only with planes 0 and 2 (the dark shade 13).
bool IsHeaderEntry(int entry) {
    return entry == 4 || entry == 5 || entry == 6 || entry == 7 || entry == 13;
}

std::string PixelFault(int x, int y, int entry, const char* rule) {
    return "pixel " + std::to_string(x) + "," + std::to_string(y) + " has entry " +
           std::to_string(entry) + "; " + rule;
}

void SetBit(std::uint8_t& byte, int x) {
    byte = static_cast<std::uint8_t>(byte | (0x80u >> (x % 8)));
}

} // namespace

std::string CheckMenuPicture(const IndexedImage& image) {
    if (image.width != kWidth || image.height != kHeight) {
        return "the picture is " + std::to_string(image.width) + "x" +
               std::to_string(image.height) + ", the menu screen is 640x480";
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            int entry = image.pixels[static_cast<std::size_t>(y * kWidth + x)];
            if (y >= kHeaderRows) {
                if (entry > 3)
                    return PixelFault(x, y, entry, "rows 35..479 may use only entries 0..3");
            } else if (InHeaderLine(x, y)) {
                if (entry != 6 && entry != 7) {
                    return PixelFault(x, y, entry,
                                      "the header line's area (rows 7..26, pixels 24..311) may use "
                                      "only entries 6 and 7");
                }
            } else if (!IsHeaderEntry(entry)) {
                return PixelFault(x, y, entry, "rows 0..34 may use only entries 4, 5, 6, 7 and 13");
            }
        }
    }
    return {};
}

MenuPictures SplitPlanes(const IndexedImage& image) {
    MenuPictures planes;
    constexpr int kPlaneBytes = kStripRows * kRowBytes;        // 4800
    constexpr int kHeaderPlaneBytes = kHeaderRows * kRowBytes; // 2800
    for (int y = 0; y < kHeight; ++y) {
        int strip = y / kStripRows;
        int stripRow = y % kStripRows;
        for (int x = 0; x < kWidth; ++x) {
            int entry = image.pixels[static_cast<std::size_t>(y * kWidth + x)];
            int column = x / 8;
            std::size_t background =
                static_cast<std::size_t>(strip * 2 * kPlaneBytes + stripRow * kRowBytes + column);
            if (entry & 1) SetBit(planes.background[background], x);
            if (entry & 2) SetBit(planes.background[background + kPlaneBytes], x);
            if (y < kHeaderRows) {
                std::size_t header = static_cast<std::size_t>(y * kRowBytes + column);
                if (entry & 4) SetBit(planes.header[header], x);
                if (entry & 8) SetBit(planes.header[header + kHeaderPlaneBytes], x);
            }
        }
    }
    return planes;
}

std::string PicturesSource(const MenuPictures& pictures, std::string_view sourceName) {
    std::string out;
    out += "// Generated from " + std::string(sourceName) + " by picturec. Do not edit.\n";
    out += "#include \"screen/menu_pictures.h\"\n\nnamespace morva {\n\n";
    out += "// Planes 0 and 1 of all 480 rows, 8 strips of 60 rows.\n";
    out += "const std::array<std::uint8_t, 76800> kMenuBackground{\n";
    tools::AppendArrayRows(out, pictures.background, 16, tools::HexByte);
    out += "};\n\n// Planes 2 and 3 of rows 0..34.\n";
    out += "const std::array<std::uint8_t, 5600> kHeaderArt{\n";
    tools::AppendArrayRows(out, pictures.header, 16, tools::HexByte);
    out += "};\n\n} // namespace morva\n";
    return out;
}

} // namespace morva::picturec
