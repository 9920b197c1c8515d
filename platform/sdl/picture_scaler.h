#pragma once
// Enlarges a picture to the size it is shown at the way the renderer's picture path
// does: by whole numbers with sharp pixels, then smoothly (linear between pixel
// centres, edges held) by the last fraction, so that every pixel of the picture is
// the same width on the screen however odd the window's size. Each picture row is
// kept widened to the shown width: a changed row costs one widening, and the shown
// rows that show it are blended from the widened rows.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace morva {

// Shown rows begin .. end - 1.
struct ShownRows {
    int begin = 0;
    int end = 0;
    friend bool operator==(const ShownRows&, const ShownRows&) = default;
};

class PictureScaler {
  public:
    // Mixes two rows of bytes, `weight` 256ths of the way to the second.
    using MixRowsFunction = void (*)(const std::uint8_t* a, const std::uint8_t* b,
                                     std::uint8_t* out, std::size_t bytes, unsigned weight);
    // Repeats each of `count` pixels `times` times.
    using RepeatPixelsFunction = void (*)(const std::uint32_t* pixels, int count, int times,
                                          std::uint32_t* out);
    struct Block;
    // Widens a row block by block (see Block).
    using WidenBlocksFunction = void (*)(const Block* blocks, std::size_t count,
                                         const std::uint32_t* pixels, std::uint32_t* out);

    // The row kernels a scaler runs: portable C++, or written for an instruction
    // set; every set gives the same pixels, bit for bit.
    struct Kernels {
        const char* name = "portable";
        MixRowsFunction mixRows = nullptr;
        RepeatPixelsFunction repeatPixels = nullptr;
        WidenBlocksFunction widenBlocks = nullptr; // null: column by column
    };
    static Kernels PortableKernels();
    // Every set this processor runs, the portable one first and the fastest last.
    static std::vector<Kernels> KernelsThisProcessorRuns();

    // Eight shown columns from `column` on, widened at once from the eight picture
    // pixels from `base` on: column + k mixes base + first[k] and base + second[k],
    // weight[k] (in both halves) 65536ths of the way to the second.
    struct Block {
        std::int32_t base = 0;
        std::int32_t column = 0;
        std::int32_t first[8] = {};
        std::int32_t second[8] = {};
        std::uint32_t weight[8] = {};
    };

    PictureScaler() : kernels_(KernelsThisProcessorRuns().back()) {}
    // A scaler that runs these kernels (a test's choice).
    explicit PictureScaler(const Kernels& kernels) : kernels_(kernels) {}

    // A picture of pictureWidth x pictureHeight pixels shown at shownWidth x
    // shownHeight, enlarged sharp by prescaleX x prescaleY first. Forgets the rows.
    void Resize(int pictureWidth, int pictureHeight, int shownWidth, int shownHeight, int prescaleX,
                int prescaleY);

    int ShownWidth() const { return shownWidth_; }
    int ShownHeight() const { return shownHeight_; }

    // Picture row `row` now holds these pictureWidth pixels (any 8-bit channel order).
    void SetRow(int row, const std::uint32_t* pixels);
    // Whether every shown row shows one picture row alone (a whole multiple high):
    // then a row widened once (WidenRow) is all its shown rows, and nothing need be
    // kept.
    bool SharpRows() const { return sharpRows_; }
    // Whether the shown width is the picture's own: a row needs no widening at all.
    bool SameWidth() const { return wholeX_ == 1; }
    // A picture row widened to the shown width, as SetRow keeps it.
    void WidenRow(const std::uint32_t* pixels, std::uint32_t* out) const;
    // The shown rows that show any of picture rows first .. first + count - 1.
    ShownRows ShownRowsOf(int first, int count) const;
    // The last picture row that shown row y shows (it needs no later one set).
    int LastPictureRowOf(int y) const { return Reach(rows_[static_cast<std::size_t>(y)]); }
    // Writes the ShownWidth() pixels of shown row y from the rows set so far.
    void DrawRow(int y, std::uint32_t* out) const;

  private:
    // Shown pixel i lies between picture pixels `first` and first + 1, `weight`
    // 65536ths of the way to the second; 0: it is pixel `first` alone.
    struct Tap {
        std::uint16_t first = 0;
        std::uint16_t weight = 0;
    };
    static std::vector<Tap> TapsFor(int picture, int shown, int prescale);
    // The blocks that cover the shown width, or none if some eight neighbouring
    // columns take more than eight picture pixels (a picture shown smaller).
    std::vector<Block> BlocksFor(int pictureWidth) const;
    // The last picture pixel a tap takes.
    static int Reach(const Tap& tap);

    Kernels kernels_;
    WidenBlocksFunction widenBlocks_ = nullptr; // this size's: null, column by column
    std::vector<Block> blocks_;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    std::vector<Tap> columns_;
    std::vector<Tap> rows_;
    bool sharpRows_ = false;
    int wholeX_ = 0;             // the shown width as a whole multiple, else 0
    std::vector<int> plainFrom_; // per picture pixel, see Resize
    std::vector<int> plainTo_;
    std::vector<std::uint32_t> widened_; // pictureHeight_ rows of shownWidth_ pixels
};

} // namespace morva
