#include "platform/sdl/picture_scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace morva {

namespace {

constexpr std::uint32_t kOne = 65536; // a tap's whole weight

// Two pixels mixed channel by channel, `weight` 65536ths of the way to b: two
// channels at a time, 32 bits apart, so that no product spills into the next.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    if (a == b) return a;
    constexpr std::uint64_t kLanes = 0x000000FF000000FFull;
    auto spread = [](std::uint32_t pixel) {
        const std::uint64_t wide = pixel;
        return std::pair<std::uint64_t, std::uint64_t>{(wide | wide << 16) & kLanes,
                                                       (wide >> 8 | wide << 8) & kLanes};
    };
    const auto [evenA, oddA] = spread(a);
    const auto [evenB, oddB] = spread(b);
    const std::uint64_t keep = kOne - weight;
    constexpr std::uint64_t kHalf = (kOne / 2) | (std::uint64_t{kOne / 2} << 32);
    const std::uint64_t even = ((evenA * keep + evenB * weight + kHalf) >> 16) & kLanes;
    const std::uint64_t odd = ((oddA * keep + oddB * weight + kHalf) >> 16) & kLanes;
    return static_cast<std::uint32_t>(even | even >> 16 | odd << 8 | odd >> 8);
}

// 16 bytes at a time in 16-bit lanes; gcc and clang turn this into vector
// instructions on any processor that has them.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Lanes16 = std::uint16_t __attribute__((vector_size(32)));

// Two rows of bytes mixed, `weight` 256ths of the way to b (1 .. 255).
inline __attribute__((always_inline)) void MixRowsBody(const std::uint8_t* a, const std::uint8_t* b,
                                                       std::uint8_t* out, std::size_t bytes,
                                                       unsigned weight) {
    const auto keep = static_cast<std::uint16_t>(256 - weight);
    const auto take = static_cast<std::uint16_t>(weight);
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        Bytes16 first;
        Bytes16 second;
        std::memcpy(&first, a + i, 16);
        std::memcpy(&second, b + i, 16);
        const Lanes16 mixed = (__builtin_convertvector(first, Lanes16) * keep +
                               __builtin_convertvector(second, Lanes16) * take + 128) >>
                              8;
        const Bytes16 result = __builtin_convertvector(mixed, Bytes16);
        std::memcpy(out + i, &result, 16);
    }
    for (; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>((a[i] * keep + b[i] * take + 128) >> 8);
}

void MixRowsPortable(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out,
                     std::size_t bytes, unsigned weight) {
    MixRowsBody(a, b, out, bytes, weight);
}

#if defined(__x86_64__) || defined(__i386__)
// The same for processors with AVX2: twice the lanes.
__attribute__((target("avx2"))) void MixRowsAvx2(const std::uint8_t* a, const std::uint8_t* b,
                                                 std::uint8_t* out, std::size_t bytes,
                                                 unsigned weight) {
    MixRowsBody(a, b, out, bytes, weight);
}
#endif

void RepeatPixelsPortable(const std::uint32_t* pixels, int count, int times, std::uint32_t* out) {
    for (int x = 0; x < count; ++x, out += times)
        std::fill_n(out, times, pixels[x]);
}

#if defined(__x86_64__) || defined(__i386__)
// Mix's sum for 16-bit lanes holding bytes a and b, `weight` 65536ths of the way
// to b: a + ((b - a) * weight + 32768) >> 16, taken from the two halves of the
// product so that it rounds exactly as Mix. The signed high half takes a weight of
// 32768 or more as weight - 65536; adding b - a there puts it right.
__attribute__((target("avx2"), always_inline)) inline __m256i MixLanes(__m256i a, __m256i b,
                                                                       __m256i weight) {
    const __m256i d = _mm256_sub_epi16(b, a);
    const __m256i high = _mm256_add_epi16(_mm256_mulhi_epi16(d, weight),
                                          _mm256_and_si256(d, _mm256_srai_epi16(weight, 15)));
    const __m256i roundUp = _mm256_srli_epi16(_mm256_mullo_epi16(d, weight), 15);
    return _mm256_add_epi16(_mm256_add_epi16(a, high), roundUp);
}

__attribute__((target("avx2"), always_inline)) inline __m256i Load(const void* from) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(from));
}

// Eight shown pixels at a time, shuffled from the eight picture pixels that the
// first of them shows on: which of them each takes goes round in `times` patterns.
__attribute__((target("avx2"))) void RepeatPixelsAvx2(const std::uint32_t* pixels, int count,
                                                      int times, std::uint32_t* out) {
    const int shown = count * times;
    int column = 0;
    if (times >= 1 && times <= 8) {
        alignas(32) std::int32_t patterns[8][8];
        for (int p = 0; p < times; ++p)
            for (int k = 0; k < 8; ++k)
                patterns[p][k] = (p * 8 + k) / times - p * 8 / times;
        for (int p = 0; column + 8 <= shown && column / times + 8 <= count; column += 8) {
            const __m256i source = Load(pixels + column / times);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + column),
                                _mm256_permutevar8x32_epi32(source, Load(patterns[p])));
            p = p + 1 == times ? 0 : p + 1;
        }
    }
    for (; column < shown; ++column)
        out[column] = pixels[column / times];
}

// Each block's eight picture pixels are loaded once and shuffled into the two
// pixels of every column; channels 0 and 2, then 1 and 3, are mixed 16 at a time.
__attribute__((target("avx2"))) void WidenBlocksAvx2(const PictureScaler::Block* blocks,
                                                     std::size_t count, const std::uint32_t* pixels,
                                                     std::uint32_t* out) {
    const __m256i evenBytes = _mm256_set1_epi32(0x00FF00FF);
    for (const PictureScaler::Block* block = blocks; block != blocks + count; ++block) {
        const __m256i source = Load(pixels + block->base);
        const __m256i a = _mm256_permutevar8x32_epi32(source, Load(block->first));
        const __m256i b = _mm256_permutevar8x32_epi32(source, Load(block->second));
        const __m256i weight = Load(block->weight);
        const __m256i even =
            MixLanes(_mm256_and_si256(a, evenBytes), _mm256_and_si256(b, evenBytes), weight);
        const __m256i odd = MixLanes(_mm256_srli_epi16(a, 8), _mm256_srli_epi16(b, 8), weight);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + block->column),
                            _mm256_or_si256(even, _mm256_slli_epi16(odd, 8)));
    }
}
#endif

} // namespace

PictureScaler::Kernels PictureScaler::PortableKernels() {
    return {"portable", MixRowsPortable, RepeatPixelsPortable, nullptr};
}

std::vector<PictureScaler::Kernels> PictureScaler::KernelsThisProcessorRuns() {
    std::vector<Kernels> kernels{PortableKernels()};
#if defined(__x86_64__) || defined(__i386__)
    if (__builtin_cpu_supports("avx2"))
        kernels.push_back({"avx2", MixRowsAvx2, RepeatPixelsAvx2, WidenBlocksAvx2});
#endif
    return kernels;
}

// Blocks start every eight columns, the last one at shownWidth_ - 8 (its columns
// written twice, alike); each reads eight picture pixels from its first one's on,
// or from pictureWidth - 8 near the right edge.
std::vector<PictureScaler::Block> PictureScaler::BlocksFor(int pictureWidth) const {
    std::vector<Block> blocks;
    if (pictureWidth < 8 || shownWidth_ < 8) return blocks;
    for (int start = 0; start < shownWidth_; start += 8) {
        Block block;
        block.column = std::min(start, shownWidth_ - 8);
        const Tap* taps = columns_.data() + block.column;
        block.base = std::min<int>(taps[0].first, pictureWidth - 8);
        for (int k = 0; k < 8; ++k) {
            block.first[k] = taps[k].first - block.base;
            block.second[k] = Reach(taps[k]) - block.base;
            block.weight[k] = taps[k].weight * 0x10001u;
            if (block.second[k] > 7) return {};
        }
        blocks.push_back(block);
    }
    return blocks;
}

int PictureScaler::Reach(const Tap& tap) {
    return tap.first + (tap.weight != 0 ? 1 : 0);
}

// Shown pixel i has its centre at (i + 0.5) * sharp / shown - 0.5 in the sharp
// enlargement (sharp = picture * prescale pixels), whose pixel j is picture pixel
// j / prescale; outside the first and last centres the edge pixel holds.
std::vector<PictureScaler::Tap> PictureScaler::TapsFor(int picture, int shown, int prescale) {
    std::vector<Tap> taps(static_cast<std::size_t>(shown));
    const long long sharp = static_cast<long long>(picture) * prescale;
    const long long across = 2LL * shown;
    for (int i = 0; i < shown; ++i) {
        const long long centre = (2LL * i + 1) * sharp - shown; // in 1/across of a pixel
        if (centre <= 0) continue;                              // left of the first centre
        long long at = centre / across;
        auto weight = static_cast<std::uint32_t>(((centre % across) * kOne + across / 2) / across);
        if (weight == kOne) {
            ++at;
            weight = 0;
        }
        if (at >= sharp - 1) {
            at = sharp - 1;
            weight = 0;
        }
        const auto first = static_cast<std::uint16_t>(at / prescale);
        const bool samePixel = (at + 1) / prescale == first;
        taps[static_cast<std::size_t>(i)] = {first,
                                             static_cast<std::uint16_t>(samePixel ? 0 : weight)};
    }
    return taps;
}

void PictureScaler::Resize(int pictureWidth, int pictureHeight, int shownWidth, int shownHeight,
                           int prescaleX, int prescaleY) {
    shownWidth_ = shownWidth;
    shownHeight_ = shownHeight;
    columns_ = TapsFor(pictureWidth, shownWidth, std::max(1, prescaleX));
    rows_ = TapsFor(pictureHeight, shownHeight, std::max(1, prescaleY));
    sharpRows_ =
        std::all_of(rows_.begin(), rows_.end(), [](const Tap& tap) { return tap.weight == 0; });
    wholeX_ = shownWidth == pictureWidth * std::max(1, prescaleX) ? std::max(1, prescaleX) : 0;
    // The shown columns from plainFrom_[x] on take no pixel left of x; those before
    // plainTo_[x] none right of it.
    plainFrom_.resize(static_cast<std::size_t>(pictureWidth));
    plainTo_.resize(static_cast<std::size_t>(pictureWidth));
    int from = 0;
    int to = 0;
    for (int x = 0; x < pictureWidth; ++x) {
        while (from < shownWidth && columns_[static_cast<std::size_t>(from)].first < x)
            ++from;
        while (to < shownWidth && Reach(columns_[static_cast<std::size_t>(to)]) <= x)
            ++to;
        plainFrom_[static_cast<std::size_t>(x)] = from;
        plainTo_[static_cast<std::size_t>(x)] = to;
    }
    widenBlocks_ = wholeX_ == 0 ? kernels_.widenBlocks : nullptr;
    blocks_ = widenBlocks_ != nullptr ? BlocksFor(pictureWidth) : std::vector<Block>{};
    if (blocks_.empty()) widenBlocks_ = nullptr;
    widened_.assign(static_cast<std::size_t>(pictureHeight) * static_cast<std::size_t>(shownWidth),
                    0);
}

// Runs of like pixels are filled in one go: only the shown columns between two
// different pixels need mixing, a few per letter stroke.
void PictureScaler::SetRow(int row, const std::uint32_t* pixels) {
    WidenRow(pixels, widened_.data() + static_cast<std::size_t>(row) * shownWidth_);
}

void PictureScaler::WidenRow(const std::uint32_t* pixels, std::uint32_t* out) const {
    const int pictureWidth = static_cast<int>(plainFrom_.size());
    if (wholeX_ == 1) {
        std::memcpy(out, pixels, static_cast<std::size_t>(pictureWidth) * sizeof *out);
        return;
    }
    if (wholeX_ > 0) { // a whole multiple: each pixel repeated, nothing to mix
        kernels_.repeatPixels(pixels, pictureWidth, wholeX_, out);
        return;
    }
    if (widenBlocks_ != nullptr) {
        widenBlocks_(blocks_.data(), blocks_.size(), pixels, out);
        return;
    }
    int column = 0;
    for (int x = 0; x < pictureWidth;) {
        const std::uint32_t colour = pixels[x];
        int last = x;
        while (last + 1 < pictureWidth && pixels[last + 1] == colour)
            ++last;
        const int begin = plainFrom_[static_cast<std::size_t>(x)];
        const int end = plainTo_[static_cast<std::size_t>(last)];
        for (; column < begin; ++column) {
            const Tap& tap = columns_[static_cast<std::size_t>(column)];
            const std::uint32_t first = pixels[tap.first];
            out[column] = tap.weight == 0 ? first : Mix(first, pixels[tap.first + 1], tap.weight);
        }
        if (end > column) {
            std::fill(out + column, out + end, colour);
            column = end;
        }
        x = last + 1;
    }
}

ShownRows PictureScaler::ShownRowsOf(int first, int count) const {
    const int last = first + count - 1;
    const auto begin = std::partition_point(rows_.begin(), rows_.end(),
                                            [&](const Tap& tap) { return Reach(tap) < first; });
    const auto end =
        std::partition_point(begin, rows_.end(), [&](const Tap& tap) { return tap.first <= last; });
    return {static_cast<int>(begin - rows_.begin()), static_cast<int>(end - rows_.begin())};
}

void PictureScaler::DrawRow(int y, std::uint32_t* out) const {
    const Tap& tap = rows_[static_cast<std::size_t>(y)];
    const std::size_t width = static_cast<std::size_t>(shownWidth_);
    const unsigned weight = (tap.weight + 128u) >> 8; // in 256ths
    const std::uint32_t* first = widened_.data() + tap.first * width;
    if (weight == 0 || weight == 256) {
        std::memcpy(out, weight == 0 ? first : first + width, width * sizeof *out);
        return;
    }
    kernels_.mixRows(reinterpret_cast<const std::uint8_t*>(first),
                     reinterpret_cast<const std::uint8_t*>(first + width),
                     reinterpret_cast<std::uint8_t*>(out), width * sizeof *out, weight);
}

} // namespace morva
