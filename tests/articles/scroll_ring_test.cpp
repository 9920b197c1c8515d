// The window copies out of the scroll ring: where each frame of a slide begins in the
// ring and how a view that crosses the ring's end lands in video memory.
#include <gtest/gtest.h>

#include "articles/scroll_ring.h"
#include "tests/support/test_machine.h"

namespace morva {
namespace {

using testing::TestMachine;

constexpr std::uint8_t kUntouched = 0xA5;

// A ring whose every byte differs from its neighbours, so any misplaced byte shows.
void FillPattern(ReaderState& reader) {
    for (std::size_t i = 0; i < reader.scrollRing.size(); ++i)
        reader.scrollRing[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
}

void FillVideo(TestMachine& m) {
    for (std::size_t i = 0; i < 65536; ++i)
        m.adapter.MutablePlane(3)[i] = kUntouched;
}

void ExpectView(const TestMachine& m, const ReaderState& reader, std::size_t start) {
    const auto plane = m.adapter.Plane(3);
    for (std::size_t i = 0; i < kWindowBytes; ++i) {
        ASSERT_EQ(plane[kWindowOffset + i], reader.scrollRing[(start + i) % kRingBytes])
            << "window byte " << i << " of a view from ring byte " << start;
    }
    EXPECT_EQ(plane[kWindowOffset - 1], kUntouched);
    EXPECT_EQ(plane[kWindowOffset + kWindowBytes], kUntouched);
}

struct SlideCase {
    std::uint16_t ringTop;
    SlideDirection direction;
    int frame;
    std::size_t start;
};

TEST(ScrollRing, EachFrameOfASlideCopiesTheViewFromItsRingByte) {
    const SlideCase cases[] = {
        {5, SlideDirection::Down, 1, 8320}, // two pieces: 28,480 then 6,720 bytes
        {0, SlideDirection::Up, 1, 36480},  // two pieces: 320 then 34,880 bytes
        {0, SlideDirection::Down, 5, 1600}, // never wraps
        {1, SlideDirection::Up, 5, 0},      // never wraps
        {1, SlideDirection::Up, 3, 640},
        {22, SlideDirection::Down, 5, 0},     // back round to the ring's start
        {22, SlideDirection::Down, 2, 35840}, // wraps almost at once
        {0, SlideDirection::Up, 5, 35200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("ringTop " + std::to_string(c.ringTop) + " frame " + std::to_string(c.frame));
        EXPECT_EQ(SlideViewStart(c.ringTop, c.direction, c.frame), c.start);
        TestMachine m;
        m.EnterTextPlaneState();
        FillVideo(m);
        ReaderState reader;
        FillPattern(reader);
        CopyRingView(m.pc, reader, c.start);
        ExpectView(m, reader, c.start);
    }
}

TEST(ScrollRing, SlideShowsFiveViewsOneRetraceApartAndLeavesRingTop) {
    for (const auto direction : {SlideDirection::Down, SlideDirection::Up}) {
        TestMachine m;
        m.EnterTextPlaneState();
        FillVideo(m);
        ReaderState reader;
        FillPattern(reader);
        reader.ringTop = 7;
        // At retrace k the window still shows the copy of frame k - 1.
        std::vector<std::vector<std::uint8_t>> shown;
        m.host.onFrame = [&](std::uint64_t) {
            const auto plane = m.adapter.Plane(3);
            shown.emplace_back(plane.begin() + kWindowOffset,
                               plane.begin() + kWindowOffset + kWindowBytes);
        };
        SlideWindow(m.pc, reader, direction);
        EXPECT_EQ(m.host.frames, 5u);
        EXPECT_EQ(reader.ringTop, 7);
        for (int k = 1; k <= 4; ++k) {
            const auto start = SlideViewStart(7, direction, k);
            for (std::size_t i = 0; i < kWindowBytes; i += 97)
                ASSERT_EQ(shown[k][i], reader.scrollRing[(start + i) % kRingBytes])
                    << "frame " << k;
        }
        ExpectView(m, reader, SlideViewStart(7, direction, 5));
    }
}

} // namespace
} // namespace morva
