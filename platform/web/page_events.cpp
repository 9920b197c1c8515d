#include "platform/web/page_events.h"

namespace morva {

namespace {
// The keyboard page's usages end at 0xE7 (the right GUI key).
constexpr int kLastUsage = 0xE7;
// A stage larger than this is not a screen.
constexpr int kLargestStage = 1 << 15;
// A display frame read later than this is no use to anyone.
constexpr double kOldestFrameMs = 60'000;
} // namespace

std::optional<PageEvent> PageEventFromFields(const PageEventFields& fields, double ageMs) {
    std::optional<PageEventKind> kind;
    for (const PageEventKindName& entry : kPageEventKinds) {
        if (static_cast<int>(entry.kind) == fields[0]) kind = entry.kind;
    }
    if (!kind) return std::nullopt;
    PageEvent event;
    event.kind = *kind;
    event.usage = fields[1];
    event.repeat = fields[2] != 0;
    event.modifiers.shift = fields[3] != 0;
    event.modifiers.ctrl = fields[4] != 0;
    event.modifiers.alt = fields[5] != 0;
    event.modifiers.capsLock = fields[6] != 0;
    event.modifiers.numLock = fields[7] != 0;
    event.width = fields[8];
    event.height = fields[9];
    // Written so that a NaN fails it too.
    if (!(ageMs >= 0 && ageMs <= kOldestFrameMs)) return std::nullopt;
    event.ageMs = ageMs;
    if (event.usage < 0 || event.usage > kLastUsage) return std::nullopt;
    if (event.width < 0 || event.height < 0 || event.width > kLargestStage ||
        event.height > kLargestStage)
        return std::nullopt;
    return event;
}

} // namespace morva
