#pragma once
// Moving the text window's content inside video memory (plane 3 alone, under the
// text-plane state), so only the rows that come into view need drawing.
#include "platform/pc/pc.h"

namespace morva {

enum class ContentMove { Up, Down };

// One text line, starting at a retrace.
void ScrollTextWindowLine(Pc& pc, ContentMove move);
// n text lines (1..5) at once, without waiting for the retrace.
void ShiftTextWindow(Pc& pc, int n, ContentMove move);

} // namespace morva
