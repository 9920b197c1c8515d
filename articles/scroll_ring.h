#pragma once
// The scroll ring: 23 rendered lines off screen, of which the text window shows 22,
// and the whole-window copies out of it.
#include <cstddef>
#include <cstdint>

#include "articles/reader_state.h"
#include "platform/pc.h"
#include "screen/screen_state.h"

namespace morva {

inline constexpr std::size_t kRingBytes = kRingSlots * kRingSlotBytes; // 36,800
inline constexpr std::size_t kWindowBytes = 22 * kRingSlotBytes;       // 35,200: 440 pixel rows
inline constexpr std::uint16_t kWindowOffset = 3042; // pixel row 38, byte column 2
inline constexpr int kSlideFrames = 5;               // one line of 20 rows, 4 rows a frame
inline constexpr std::size_t kSlideStepBytes = 4 * 80;

enum class SlideDirection { Up = -1, Down = 1 };

// The ring byte at which the window's first pixel row begins in frame k of a slide
// that starts with the window at ringTop.
std::size_t SlideViewStart(std::uint16_t ringTop, SlideDirection direction, int frame);

// Copies the 35,200 ring bytes from start on into the window, wrapping at the ring's
// end: one piece, or two where the view crosses it.
void CopyRingView(Pc& pc, const ReaderState& reader, std::size_t start);

// Renders the 22 lines from TopLine on into slots 0..21 and shows them in one copy.
void RedrawArticle(Pc& pc, ScreenState& screen, ReaderState& reader);

// Moves the window's view of the ring by one line in five frames.
void SlideWindow(Pc& pc, const ReaderState& reader, SlideDirection direction);

// The spare slot, above the window's first line and below its last.
std::uint16_t SpareSlot(std::uint16_t ringTop);

} // namespace morva
