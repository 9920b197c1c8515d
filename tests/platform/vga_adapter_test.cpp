#include "platform/pc/vga_adapter.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <ostream>

#include "platform/runtime/frame_image.h"

namespace morva {
namespace {

TEST(VgaAdapter, PlanarWriteGoesToEveryEnabledPlaneAndReadComesFromReadMap) {
    VgaAdapter vga;
    vga.SetVideoMode(kModePlanar640);
    vga.SetMapMask(0b1010); // planes 1 and 3
    // At 80 bytes a row, offset 100 is byte 20 of row 1, the eight pixels from 160 on, with one
    // bit of each in every plane.
    vga.Write(100, 0xA5);
    EXPECT_EQ(vga.Plane(0)[100], 0);
    EXPECT_EQ(vga.Plane(1)[100], 0xA5);
    EXPECT_EQ(vga.Plane(2)[100], 0);
    EXPECT_EQ(vga.Plane(3)[100], 0xA5);

    vga.SetReadMap(0);
    EXPECT_EQ(vga.Read(100), 0);
    vga.SetReadMap(3);
    EXPECT_EQ(vga.Read(100), 0xA5);
}

TEST(VgaAdapter, OrWithOnePlaneEnabledAndSelectedChangesThatPlaneAlone) {
    VgaAdapter vga;
    vga.SetVideoMode(kModePlanar640);
    // MutablePlane reaches one plane directly, past the map mask. Planes 0 and 2 get 0x11, planes
    // 1 and 3 get 0x22, so a read from a neighbouring plane would show.
    for (int p = 0; p < 4; ++p)
        vga.MutablePlane(p)[7] = static_cast<std::uint8_t>(0x11 << (p % 2));
    const std::uint8_t before[4] = {vga.Plane(0)[7], vga.Plane(1)[7], vga.Plane(2)[7],
                                    vga.Plane(3)[7]};
    vga.SetMapMask(1 << 2);
    // Both registers must name plane 2: the mask alone would OR another plane's byte into it. Here
    // 0x11 | 0xC0 gives 0xD1.
    vga.SetReadMap(2);
    vga.Write(7, static_cast<std::uint8_t>(vga.Read(7) | 0xC0));
    EXPECT_EQ(vga.Plane(0)[7], before[0]);
    EXPECT_EQ(vga.Plane(1)[7], before[1]);
    EXPECT_EQ(vga.Plane(2)[7], before[2] | 0xC0);
    EXPECT_EQ(vga.Plane(3)[7], before[3]);
}

TEST(VgaAdapter, CopyInsideVideoMemoryMovesReadPlaneIntoEnabledPlanes) {
    VgaAdapter vga;
    vga.SetVideoMode(kModePlanar640);
    for (int i = 0; i < 8; ++i) {
        vga.MutablePlane(3)[i] = static_cast<std::uint8_t>(i + 1);
        // Plane 0 is a witness: the mask below leaves it out, so the copies must not reach it.
        vga.MutablePlane(0)[i] = 0x77;
    }
    vga.SetMapMask(8);
    vga.SetReadMap(3);
    // Overlapping copy two bytes up, descending, as a scroll of content downwards.
    vga.Copy(2, 0, 6, CopyOrder::Descending);
    // Descending order moves byte 5 to 7 first, so each source byte is read before it is
    // overwritten. Ascending order would give 1 2 1 2 1 2 1 2 instead.
    const std::uint8_t expected[8] = {1, 2, 1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(vga.Plane(3)[i], expected[i]) << i;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(vga.Plane(0)[i], 0x77) << "plane 0 untouched";

    // Ascending overlapping copy downwards in memory (content up).
    vga.Copy(0, 2, 6, CopyOrder::Ascending);
    // Offsets 6 and 7 lie beyond the six bytes written and keep their 5 and 6.
    const std::uint8_t back[8] = {1, 2, 3, 4, 5, 6, 5, 6};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(vga.Plane(3)[i], back[i]) << i;
}

TEST(VgaAdapter, ABlockWriteIsByteWritesInTurn) {
    VgaAdapter bytewise, blockwise;
    for (VgaAdapter* vga : {&bytewise, &blockwise}) {
        vga->SetVideoMode(kModePlanar640);
        vga->SetMapMask(0b0101);
    }
    std::vector<std::uint8_t> bytes(300);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    // The first 100 of the 300 bytes fill the segment up to 65535, and byte 100 lands at offset 0.
    const std::uint16_t start = 65536 - 100; // runs over the segment's end
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytewise.Write(static_cast<std::uint16_t>(start + i), bytes[i]);
    }
    blockwise.WriteBlock(start, bytes);
    for (int p = 0; p < 4; ++p) {
        EXPECT_TRUE(std::equal(bytewise.Plane(p).begin(), bytewise.Plane(p).end(),
                               blockwise.Plane(p).begin()))
            << "plane " << p;
    }
    // A check against fixed values, since comparing the two adapters would not show a mistake they
    // share. Plane 1 is outside mask 0b0101 and stays clear.
    EXPECT_EQ(blockwise.Plane(0)[0], bytes[100]);
    EXPECT_EQ(blockwise.Plane(1)[0], 0);
}

// The byte-by-byte rep movs that Copy stands for.
void ReferenceCopy(VgaAdapter& vga, std::uint16_t destination, std::uint16_t source,
                   std::size_t count, CopyOrder order) {
    // Each byte is read only after the earlier ones were written, so an overlapping copy sees its
    // own output. The casts wrap the offsets at 65536, also when count is larger than a segment.
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t i = order == CopyOrder::Ascending ? n : count - 1 - n;
        vga.Write(static_cast<std::uint16_t>(destination + i),
                  vga.Read(static_cast<std::uint16_t>(source + i)));
    }
}

struct CopyCase {
    // Used unchanged as the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::uint8_t mode;
    std::uint8_t mapMask;
    std::uint8_t readMap;
    std::uint16_t destination;
    std::uint16_t source;
    // Wider than an offset, because some cases copy 70000 bytes.
    std::size_t count;
    CopyOrder order;
};

// Names the case in test listings and failures.
void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.name;
}

class VgaCopy : public testing::TestWithParam<CopyCase> {};

TEST_P(VgaCopy, MovesWhatAByteByByteCopyMoves) {
    const CopyCase& c = GetParam();
    VgaAdapter moved, reference;
    for (VgaAdapter* vga : {&moved, &reference}) {
        vga->SetVideoMode(c.mode);
        for (int p = 0; p < 4; ++p) {
            auto plane = vga->MutablePlane(p);
            // The term i / 251 keeps the pattern from repeating every 256 bytes, so a copy that is
            // off by 256 shows. The term p * 64 makes the planes differ at the same offset.
            for (std::size_t i = 0; i < plane.size(); ++i)
                plane[i] = static_cast<std::uint8_t>(i * 31 + i / 251 + p * 64);
        }
        vga->SetMapMask(c.mapMask);
        vga->SetReadMap(c.readMap);
    }
    moved.Copy(c.destination, c.source, c.count, c.order);
    ReferenceCopy(reference, c.destination, c.source, c.count, c.order);
    for (int p = 0; p < 4; ++p) {
        const auto a = moved.Plane(p), b = reference.Plane(p);
        // Reports the first differing offset once instead of failing for every byte of the plane.
        const auto diff = std::mismatch(a.begin(), a.end(), b.begin());
        EXPECT_EQ(diff.first, a.end())
            << "plane " << p << " differs at offset " << (diff.first - a.begin());
    }
}

constexpr auto kUp = CopyOrder::Ascending;
constexpr auto kDown = CopyOrder::Descending;
// The first case moves 33600 bytes, 420 rows, up by 1600 bytes, 20 rows. In the pattern cases the
// destination overlaps the source on the side the copy runs towards, so a few bytes repeat: from
// 100 to 103 ascending, the first three fill all 700. A memmove would give something else. With
// the read plane outside the mask, as in OtherPlanesOnly, the copy never reads back what it wrote.
INSTANTIATE_TEST_SUITE_P(
    Cases, VgaCopy,
    testing::Values(
        CopyCase{"LineUpReadPlaneWritten", kModePlanar640, 0x0F, 3, 3042, 4642, 33600, kUp},
        CopyCase{"LineDownReadPlaneWritten", kModePlanar640, 0x08, 3, 4642, 3042, 33600, kDown},
        CopyCase{"OtherPlanesOnly", kModePlanar640, 0x07, 3, 100, 90, 500, kUp},
        CopyCase{"RepeatsAPatternAscending", kModePlanar640, 0x0F, 1, 103, 100, 700, kUp},
        CopyCase{"RepeatsAPatternDescending", kModePlanar640, 0x0A, 1, 100, 105, 700, kDown},
        CopyCase{"WrapsBothEnds", kModePlanar640, 0x0F, 0, 65500, 65000, 900, kUp},
        CopyCase{"WrapsBothEndsDescending", kModePlanar640, 0x05, 2, 65000, 65500, 900, kDown},
        CopyCase{"MoreThanASegment", kModePlanar640, 0x0F, 2, 10, 3, 70000, kUp},
        CopyCase{"MoreThanASegmentOtherPlanes", kModePlanar640, 0x03, 2, 10, 3, 70000, kDown},
        CopyCase{"OntoItself", kModePlanar640, 0x0F, 0, 500, 500, 800, kDown},
        CopyCase{"NothingEnabled", kModePlanar640, 0x00, 0, 0, 100, 100, kUp},
        CopyCase{"LinearMode", kModeLinear320, 0x0F, 3, 320, 0, 63680, kDown}),
    [](const testing::TestParamInfo<CopyCase>& c) { return std::string(c.param.name); });

TEST(VgaAdapter, RowsChangeWithTheirVideoMemoryAndAllWithThePalette) {
    VgaAdapter vga;
    vga.SetVideoMode(kModePlanar640);
    // The generation marks a moment; a row counts as changed if it was written after that mark.
    const std::uint64_t shown = vga.Generation();
    vga.Write(80 * 5 + 79, 1); // last byte of row 5
    // These zeros go over memory already cleared, yet their rows must count as changed: it is the
    // write that matters, not a new value. From offset 760 the 160 bytes cover 40 in row 9, 80 in
    // row 10 and 40 in row 11.
    const std::uint8_t line[160] = {};
    vga.WriteBlock(80 * 9 + 40, line);                   // rows 9, 10 and 11
    vga.Copy(80 * 20, 80 * 30, 1, CopyOrder::Ascending); // row 20 only
    // Going through all 480 rows also catches rows marked without need, such as row 30, which the
    // copy only read.
    for (int row = 0; row < 480; ++row) {
        const bool written = row == 5 || row == 9 || row == 10 || row == 11 || row == 20;
        EXPECT_EQ(vga.RowChangedSince(row, shown), written) << "row " << row;
    }
    const std::uint64_t later = vga.Generation();
    EXPECT_FALSE(vga.RowChangedSince(5, later));
    const std::uint8_t colour[3] = {1, 2, 3};
    vga.SetDacComponents(200, colour);
    EXPECT_TRUE(vga.RowChangedSince(479, later)) << "a DAC change concerns every row";

    vga.SetVideoMode(kModeLinear320);
    const std::uint64_t linear = vga.Generation();
    // With 320 bytes a row, offset 65535 is in row 204, below the 200 visible ones, so row 198
    // stays unchanged.
    vga.WriteBlock(65535, std::span(line, 2)); // wraps: last row, then row 0
    EXPECT_TRUE(vga.RowChangedSince(0, linear));
    EXPECT_FALSE(vga.RowChangedSince(1, linear));
    EXPECT_FALSE(vga.RowChangedSince(198, linear));
    EXPECT_TRUE(vga.RowChangedSince(204, linear)) << "the segment's last byte";
}

TEST(VgaAdapter, OffsetsWrapAtTheSegmentEnd) {
    VgaAdapter vga;
    vga.SetVideoMode(kModeLinear320);
    vga.Write(0xFFFF, 9);
    vga.Copy(0, 0xFFFF, 1, CopyOrder::Ascending);
    EXPECT_EQ(vga.Plane(0)[0], 9);
}

TEST(VgaAdapter, ModeSetClearsMemoryAndResetsRegisters) {
    VgaAdapter vga;
    vga.SetVideoMode(kModePlanar640);
    vga.SetMapMask(8);
    // With mask 8 this byte exists in plane 3 alone, so the check after the mode set shows that
    // clearing is not limited to plane 0.
    vga.Write(5, 0xFF);
    vga.SetOverscan(4);
    vga.SetVideoMode(kModeLinear320);
    EXPECT_EQ(vga.Plane(3)[5], 0);
    EXPECT_EQ(vga.MapMask(), 0x0F);
    EXPECT_EQ(vga.Overscan(), 0);
    EXPECT_EQ(vga.Width(), 320);
    EXPECT_EQ(vga.Height(), 200);
}

TEST(VgaAdapter, DacKeepsSixBitsAndAdvancesByItself) {
    VgaAdapter vga;
    const std::uint8_t rgb[] = {63, 64, 1, 2, 3, 4};
    // The first three components go to entry 255 and the next three to entry 0. Components keep
    // their low six bits, so 63 stays and 64 becomes 0.
    vga.SetDacComponents(255, rgb); // wraps to entry 0 after entry 255
    EXPECT_EQ(vga.Dac()[255 * 3 + 0], 63);
    EXPECT_EQ(vga.Dac()[255 * 3 + 1], 0) << "64 has no seventh bit to keep";
    EXPECT_EQ(vga.Dac()[0], 2);
}

TEST(VgaAdapter, RefreshRatesAreThoseOfTheVgaClock) {
    VgaAdapter vga;
    vga.SetVideoMode(kModeLinear320);
    // The 25.175 MHz pixel clock divided by 800 x 449 clocks a frame gives 70.086 Hz; 800 x 525
    // gives 59.940 Hz.
    EXPECT_NEAR(vga.RefreshRate(), 70.086, 0.001);
    vga.SetVideoMode(kModePlanar640);
    EXPECT_NEAR(vga.RefreshRate(), 59.940, 0.001);
}

TEST(FrameImage, PlanarPixelGoesThroughPaletteRegisterAndDac) {
    VgaAdapter vga;
    vga.SetVideoMode(kModePlanar640);
    // Sixteen palette registers that map each index to itself, then the overscan colour as the
    // seventeenth byte.
    std::uint8_t registers[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 4};
    vga.SetPaletteRegisters(registers);
    const std::uint8_t colour[] = {63, 32, 1};
    vga.SetDacComponents(9, colour); // index 9 = planes 0 and 3
    // The highest bit of a byte is its leftmost pixel, so 0x80 in byte 1 is pixel 8. Set in planes
    // 0 and 3 it makes index 1 + 8 = 9.
    vga.MutablePlane(0)[1] = 0x80;   // pixel 8 of row 0
    vga.MutablePlane(3)[1] = 0x80;
    FrameImage image;
    RenderFrame(vga, image);
    ASSERT_EQ(image.width, 640);
    const std::uint8_t* pixel = &image.rgb[8 * 3];
    // Six bits become eight by repeating the top two below: 63 gives 252 | 3 = 255, so full
    // intensity stays full.
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 130); // 32 << 2 | 32 >> 4
    EXPECT_EQ(pixel[2], 4);
    EXPECT_EQ(image.rgb[7 * 3], 0) << "its left neighbour is entry 0";
}

TEST(FrameImage, EveryPlanarPixelIsThePlanesBitsThroughTheRegisters) {
    VgaAdapter vga;
    vga.SetVideoMode(kModePlanar640);
    std::uint8_t registers[17];
    // Reversed registers show a conversion that skips them: index 0 must take its colour from
    // entry 15.
    for (int i = 0; i < 16; ++i)
        registers[i] = static_cast<std::uint8_t>(15 - i);
    registers[16] = 0;
    vga.SetPaletteRegisters(registers);
    std::uint8_t dac[48];
    // Entry n holds 3n + 10, 3n + 11 and 3n + 12. The largest value is 57, so none loses bits in
    // the six-bit DAC.
    for (int i = 0; i < 48; ++i)
        dac[i] = static_cast<std::uint8_t>(i + 10);
    vga.SetDacComponents(0, dac);
    // A fixed seed gives the same picture on every run. The bytes are taken from bit 16 up because
    // the low bits of such a generator repeat quickly.
    std::uint32_t seed = 12345;
    for (int p = 0; p < 4; ++p) {
        for (std::size_t i = 0; i < 80u * 480u; ++i) {
            seed = seed * 1103515245u + 12345u;
            vga.MutablePlane(p)[i] = static_cast<std::uint8_t>(seed >> 16);
        }
    }
    FrameImage image;
    RenderFrame(vga, image);
    // Every seventh row is checked, 69 in all, with each of its 640 pixels.
    for (int y = 0; y < 480; y += 7) {
        for (int x = 0; x < 640; ++x) {
            // Works out the index one pixel at a time: x = 10 is bit 5 of the row's byte 1, and
            // plane p supplies bit p of the index.
            const std::size_t byte = static_cast<std::size_t>(y) * 80 + x / 8;
            const int bit = 7 - x % 8;
            int index = 0;
            for (int p = 0; p < 4; ++p)
                index |= ((vga.Plane(p)[byte] >> bit) & 1) << p;
            const int entry = 15 - index;
            const std::size_t at = (static_cast<std::size_t>(y) * 640 + x) * 3;
            ASSERT_EQ(image.rgb[at], ExpandComponent(static_cast<std::uint8_t>(entry * 3 + 10)))
                << x << "," << y;
            // Blue is checked as well as red, so a swapped channel order fails.
            ASSERT_EQ(image.rgb[at + 2], ExpandComponent(static_cast<std::uint8_t>(entry * 3 + 12)))
                << x << "," << y;
        }
    }
}

// Every conversion this processor runs gives the portable one's pixels, in both
// channel orders, for every row; and the portable one's are the planes' colours.
TEST(FrameImage, EveryPlanarConversionGivesThePortablePixels) {
    const std::vector<PlanarRowKernel> kernels = PlanarRowKernels();
    ASSERT_STREQ(kernels.front().name, "portable");
    VgaAdapter vga;
    vga.SetVideoMode(kModePlanar640);
    std::uint8_t dac[48];
    for (int i = 0; i < 48; ++i)
        dac[i] = static_cast<std::uint8_t>(63 - i);
    vga.SetDacComponents(0, dac);
    std::uint32_t seed = 777;
    for (int p = 0; p < 4; ++p) {
        for (std::size_t i = 0; i < 80u * 480u; ++i) {
            seed = seed * 1103515245u + 12345u;
            vga.MutablePlane(p)[i] = static_cast<std::uint8_t>(seed >> 16);
        }
    }
    // The order of an X11 window surface, and of the page's canvas.
    for (const PixelLayout layout : {PixelLayout{16, 8, 0, 0xFF000000}, PixelLayout{0, 8, 16, 0}}) {
        std::vector<std::uint32_t> portable(640 * 480), converted(640 * 480);
        RowConverter(vga, layout, ConvertPlanarRowPortable)
            .ConvertRows(0, 480, portable.data(), 2560);
        for (const PlanarRowKernel& kernel : kernels) {
            std::fill(converted.begin(), converted.end(), 0u);
            RowConverter(vga, layout, kernel.convert).ConvertRows(0, 480, converted.data(), 2560);
            EXPECT_EQ(portable, converted) << kernel.name;
        }
        // Pixel 8 of row 0 as the planes, a palette register and the DAC make it.
        int index = 0;
        for (int p = 0; p < 4; ++p)
            index |= ((vga.Plane(p)[1] >> 7) & 1) << p;
        const int entry = vga.PaletteRegisters()[static_cast<std::size_t>(index)];
        auto component = [&](int k) {
            return static_cast<std::uint32_t>(ExpandComponent(dac[entry * 3 + k]));
        };
        const std::uint32_t expected = layout.fixedBits | component(0) << layout.redShift |
                                       component(1) << layout.greenShift |
                                       component(2) << layout.blueShift;
        EXPECT_EQ(portable[8], expected);
    }
}

} // namespace
} // namespace morva
