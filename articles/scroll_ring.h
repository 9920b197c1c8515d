#pragma once
// The scroll ring: one rendered line more than the text window shows, off screen,
// and the whole-window copies out of it.
#include <cstddef>
#include <cstdint>

#include "articles/reader_state.h"
#include "platform/pc/pc.h"
#include "screen/screen_state.h"
#include "screen/text_window.h"

namespace morva {

inline constexpr std::size_t kRingBytes = kRingSlots * kWindowLineBytes;     // 36,800
inline constexpr std::size_t kWindowBytes = kWindowLines * kWindowLineBytes; // 35,200: 440 rows
inline constexpr int kSlideRowsPerFrame = 4;
inline constexpr int kSlideFrames = kGlyphRows / kSlideRowsPerFrame; // one line in 5 frames
inline constexpr std::size_t kSlideStepBytes = kSlideRowsPerFrame * kRowBytes;

enum class SlideDirection { Up = -1, Down = 1 };

// The ring byte at which the window's first pixel row begins in frame k of a slide
// that starts with the window at ringTop.
std::size_t SlideViewStart(std::uint16_t ringTop, SlideDirection direction, int frame);

// Copies the 35,200 ring bytes from start on into the window, wrapping at the ring's
// end: one piece, or two where the view crosses it.
void CopyRingView(Pc& pc, const ReaderState& reader, std::size_t start);

// Renders the window's lines from TopLine on into the first slots and shows them in
// one copy.
void RedrawArticle(Pc& pc, ScreenState& screen, ReaderState& reader);

// Moves the window's view of the ring by one line in five frames.
void SlideWindow(Pc& pc, const ReaderState& reader, SlideDirection direction);

// The spare slot, above the window's first line and below its last.
std::uint16_t SpareSlot(std::uint16_t ringTop);

} // namespace morva
