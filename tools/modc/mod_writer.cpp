// Module layout: song name, sample headers, song length, restart byte, order list,
// (tag), patterns, sample data. Every multi-byte number is big-endian.
#include "tools/modc/mod_writer.h"

#include <algorithm>
#include <string>

namespace morva::modc {
namespace {

// Serialises a Score and its samples into the bytes of a module, appending strictly front to back,
// so the order of the calls is the file format. WriteModule drives the Put helpers: the headers
// announce the sample lengths first and the sample bytes follow at the very end, in the same
// instrument order. Both passes must therefore skip the same instruments. Nothing is validated
// here; values are cast to bytes on the assumption that they already fit.
constexpr int kNameBytes = 20;
constexpr int kSampleNameBytes = 22;
constexpr std::uint8_t kRestart = 127; // ProTracker's mark for "restart at the first order"

// Writes exactly size bytes: short text is padded with zeros, longer text is cut, and text that
// fills the field gets no terminator.
void PutText(std::vector<std::uint8_t>& out, const std::string& text, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(i < static_cast<int>(text.size())
                          ? static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)])
                          : 0);
    }
}

void PutWord(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// A null instrument or sample still yields a full 30-byte header, which keeps the later fields at
// fixed offsets.
void PutSampleHeader(std::vector<std::uint8_t>& out, const Instrument* in, const Sample* sample) {
    PutText(out, in ? in->name : std::string(), kSampleNameBytes);
    const int bytes = sample ? static_cast<int>(sample->data.size()) : 0;
    PutWord(out, bytes / 2);
    // The mask keeps the low four bits as two's complement: -1 becomes 15 and -8 becomes 8.
    out.push_back(in ? static_cast<std::uint8_t>(in->finetune & 0x0F) : 0);
    out.push_back(in ? static_cast<std::uint8_t>(in->volume) : 0);
    if (sample && sample->loopLength > 0) {
        PutWord(out, sample->loopStart / 2);
        PutWord(out, sample->loopLength / 2);
    } else {
        PutWord(out, 0);
        PutWord(out, 1); // one word: no loop
    }
}

// The instrument number is split over bytes 0 and 2. Instrument 17 with period 428 (0x1AC), effect
// C and parameter 0x20 gives 11 AC 1C 20.
void PutCell(std::vector<std::uint8_t>& out, const Cell& cell) {
    out.push_back(static_cast<std::uint8_t>((cell.instrument & 0xF0) | (cell.period >> 8)));
    out.push_back(static_cast<std::uint8_t>(cell.period & 0xFF));
    out.push_back(static_cast<std::uint8_t>(((cell.instrument & 0x0F) << 4) | cell.effect));
    out.push_back(static_cast<std::uint8_t>(cell.parameter));
}

} // namespace

// The order list must not be empty, because its largest entry is dereferenced to count the
// patterns.
std::vector<std::uint8_t> WriteModule(const Score& score, const std::vector<Sample>& samples,
                                      Layout layout) {
    const int headers = layout == Layout::kThirtyOne ? kMostInstruments : kOldLayoutInstruments;
    std::vector<std::uint8_t> out;
    PutText(out, score.title, kNameBytes);
    for (int n = 1; n <= headers; ++n) {
        const auto found = score.instruments.find(n);
        const bool present =
            found != score.instruments.end() && static_cast<std::size_t>(n) < samples.size();
        PutSampleHeader(out, present ? &found->second : nullptr,
                        present ? &samples[static_cast<std::size_t>(n)] : nullptr);
    }
    out.push_back(static_cast<std::uint8_t>(score.order.size()));
    out.push_back(kRestart);
    for (int i = 0; i < kMostOrders; ++i) {
        out.push_back(i < static_cast<int>(score.order.size())
                          ? static_cast<std::uint8_t>(score.order[static_cast<std::size_t>(i)])
                          : 0);
    }
    if (layout == Layout::kThirtyOne) PutText(out, "M.K.", 4);

    // As many patterns as the highest one in the order list; unused ones stay empty.
    const int patterns = *std::max_element(score.order.begin(), score.order.end()) + 1;
    for (int p = 0; p < patterns; ++p) {
        const auto found = score.patterns.find(p);
        const Pattern empty{};
        const Pattern& pattern = found != score.patterns.end() ? found->second : empty;
        for (const Row& row : pattern) {
            for (const Cell& cell : row)
                PutCell(out, cell);
        }
    }
    for (int n = 1; n <= headers; ++n) {
        // Same test as for the headers, so a header with length 0 has no data here.
        if (!score.instruments.count(n) || static_cast<std::size_t>(n) >= samples.size()) continue;
        for (const std::int8_t value : samples[static_cast<std::size_t>(n)].data) {
            out.push_back(static_cast<std::uint8_t>(value));
        }
    }
    return out;
}

} // namespace morva::modc
