#include "articles/reader.h"

#include "articles/article_file.h"
#include "articles/scroll_ring.h"
#include "platform/pc/key_codes.h"
#include "screen/glyph_lines.h"
#include "screen/palette_fades.h"
#include "screen/text_window.h"

namespace morva {

namespace {

constexpr int kPageLines = kWindowLines; // PgUp and PgDn move by a whole window

// Reads and drops every waiting key; true when there was one.
bool DiscardWaitingKeys(Pc& pc) {
    if (!pc.KeyWaiting()) return false;
    while (pc.KeyWaiting())
        pc.ReadKey();
    return true;
}

} // namespace

bool ActOnReaderKey(Pc& pc, ScreenState& screen, ReaderState& reader, std::uint8_t scan) {
    switch (scan) {
    case scan::kUp:
        if (reader.topLine == 0) return true;
        --reader.topLine;
        ScrollUp(pc, screen, reader);
        return true;
    case scan::kDown:
        if (reader.topLine >= reader.lastTopLine) return true;
        ++reader.topLine;
        ScrollDown(pc, screen, reader);
        return true;
    case scan::kPgUp: {
        const int previous = reader.topLine - kPageLines;
        reader.topLine = static_cast<std::uint16_t>(previous < 0 ? 0 : previous);
        RedrawArticle(pc, screen, reader);
        return true;
    }
    case scan::kPgDn: {
        const int next = reader.topLine + kPageLines;
        reader.topLine =
            static_cast<std::uint16_t>(next >= reader.lastTopLine ? reader.lastTopLine : next);
        RedrawArticle(pc, screen, reader);
        return true;
    }
    case scan::kHome:
        reader.topLine = 0;
        RedrawArticle(pc, screen, reader);
        return true;
    case scan::kEnd:
        reader.topLine = reader.lastTopLine;
        RedrawArticle(pc, screen, reader);
        return true;
    case scan::kEsc:
    case scan::kGrave: FadeTextOut(pc, screen); return false;
    default: return true;
    }
}

void ScrollUp(Pc& pc, ScreenState& screen, ReaderState& reader) {
    for (;;) {
        // The incoming line goes into the spare slot, above the window's first line.
        RenderRingLine(screen, reader.scrollRing, SpareSlot(reader.ringTop),
                       ArticleLine(reader, reader.topLine));
        SlideWindow(pc, reader, SlideDirection::Up);
        reader.ringTop = SpareSlot(reader.ringTop);
        if (DiscardWaitingKeys(pc)) return;
        if (reader.topLine == 0) return;
        --reader.topLine;
    }
}

void ScrollDown(Pc& pc, ScreenState& screen, ReaderState& reader) {
    for (;;) {
        // The incoming line goes into the spare slot, below the window's last line.
        RenderRingLine(screen, reader.scrollRing, SpareSlot(reader.ringTop),
                       ArticleLine(reader, reader.topLine + std::size_t{kWindowLines - 1}));
        SlideWindow(pc, reader, SlideDirection::Down);
        reader.ringTop = static_cast<std::uint16_t>((reader.ringTop + 1) % kRingSlots);
        if (DiscardWaitingKeys(pc)) return;
        if (reader.topLine >= reader.lastTopLine) return;
        ++reader.topLine;
    }
}

void ShowArticle(Pc& pc, ScreenState& screen, const ArticleChoice& choice, ReaderState& reader) {
    LoadArticle(pc, screen, choice, reader);
    reader.showing = true;
    RedrawArticle(pc, screen, reader);
    FadeTextIn(pc, screen);
    while (ActOnReaderKey(pc, screen, reader, pc.ReadKey().scan)) {
    }
    reader.showing = false;
}

} // namespace morva
