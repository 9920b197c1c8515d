/*
 * Checks the two intro images pixel by pixel and describes the first fault found; an empty string
 * means the image passed. Both checks settle the size first, because their loops run to the fixed
 * dimensions. The strip is checked in two passes: the pixel scan ties each drawn pixel to a letter
 * by its column and gathers each letter's extent, and the extents are judged only afterwards.
 */
#include "tools/introc/intro_checks.h"

#include <algorithm>

namespace morva::introc {

namespace {

std::string SizeProblem(const IndexedImage& image, const std::string& file, int width, int height) {
    if (image.width == width && image.height == height) return {};
    return file + ": the image is " + std::to_string(image.width) + "x" +
           std::to_string(image.height) + ", it must be " + std::to_string(width) + "x" +
           std::to_string(height);
}

std::string PixelProblem(const std::string& file, int x, int y, int entry,
                         const std::string& rule) {
    return file + ": pixel " + std::to_string(x) + "," + std::to_string(y) + " is entry " +
           std::to_string(entry) + "; " + rule;
}

// The letter whose columns hold x, or -1 between letters.
int LetterAt(int x) {
    // Searched from the last letter back, so the first start not beyond x decides. Letters 0 to 5
    // end where the next begins, 33 columns on; letter 6 ends at 198 + 36 = 234, which leaves
    // columns 234 and 235 to no letter.
    for (int n = kLetters - 1; n >= 0; --n) {
        const int start = kLetterStarts[static_cast<std::size_t>(n)];
        if (x < start) continue;
        const int end = n + 1 < kLetters ? std::min(start + kLetterMaxWidth,
                                                    kLetterStarts[static_cast<std::size_t>(n + 1)])
                                         : std::min(start + kLetterMaxWidth, kStripWidth);
        return x < end ? n : -1;
    }
    return -1;
}

} // namespace

std::string CheckPicture(const IndexedImage& picture, const std::string& file) {
    if (auto problem = SizeProblem(picture, file, kPictureWidth, kPictureHeight); !problem.empty())
        return problem;
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const int entry = picture.At(x, y);
            const bool border =
                x == 0 || y == 0 || x == kPictureWidth - 1 || y == kPictureHeight - 1;
            // Tested before the range, so a border pixel with entry 40 is reported as a border
            // fault.
            if (border && entry != 0)
                return PixelProblem(file, x, y, entry,
                                    "the outermost rows and columns must be entry 0");
            if (entry > kPictureLastEntry)
                return PixelProblem(file, x, y, entry, "the picture may use entries 0..21 only");
        }
    }
    return {};
}

std::string CheckStrip(const IndexedImage& strip, const std::string& file) {
    if (auto problem = SizeProblem(strip, file, kStripWidth, kStripHeight); !problem.empty())
        return problem;
    std::array<int, kLetters> leftmost, rightmost;
    // Starting values beyond either edge: the first pixel of a letter replaces both, and a
    // rightmost still at -1 marks a letter without pixels.
    leftmost.fill(kStripWidth);
    rightmost.fill(-1);
    for (int y = 0; y < kStripHeight; ++y) {
        for (int x = 0; x < kStripWidth; ++x) {
            const int entry = strip.At(x, y);
            if (entry == 0) continue;
            const int n = LetterAt(x);
            if (n < 0)
                return PixelProblem(file, x, y, entry,
                                    "between the letters only entry 0 may stand");
            // Each letter has its own run of seven entries: letter 2 has 22 + 14 = 36 up to 42.
            const int first = kFirstLetterEntry + kShadesPerLetter * n;
            const int last = first + kShadesPerLetter - 1;
            if (entry < first || entry > last)
                return PixelProblem(file, x, y, entry,
                                    "letter " + std::to_string(n) + " may use entries 0 and " +
                                        std::to_string(first) + ".." + std::to_string(last) +
                                        " only");
            const auto i = static_cast<std::size_t>(n);
            leftmost[i] = std::min(leftmost[i], x);
            rightmost[i] = std::max(rightmost[i], x);
        }
    }
    for (int n = 0; n < kLetters; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const std::string letter = file + ": letter " + std::to_string(n);
        // Must come before the start test, which would otherwise report an empty letter as
        // beginning at x = 266.
        if (rightmost[i] < 0) return letter + " has no pixel";
        if (leftmost[i] != kLetterStarts[i])
            return letter + " begins at x = " + std::to_string(leftmost[i]) +
                   ", it must begin at x = " + std::to_string(kLetterStarts[i]);
        const int width = rightmost[i] - leftmost[i] + 1;
        // Only the minimum needs a test, as LetterAt has already kept every pixel within 36
        // columns of its start. The last letter has just columns 236 to 265, so it must reach the
        // strip's right edge to be 30 wide.
        if (width < kLetterMinWidth)
            return letter + " is " + std::to_string(width) + " pixels wide, it must be 30 to 36";
    }
    return {};
}

} // namespace morva::introc
