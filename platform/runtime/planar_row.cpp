#include "platform/runtime/planar_row.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MORVA_SHUFFLE_ROWS 1
#include <immintrin.h>
#endif

namespace morva {

namespace {

// A plane byte's eight pixels as four pixel pairs, one byte each: pair j holds
// pixel 2j (bit 7 - 2j) in bit 0 and pixel 2j + 1 in bit 4. Four planes shifted by
// their number and combined give each pair's two 4-bit colour indices at once.
constexpr std::array<std::uint32_t, 256> MakePairSpread() {
    std::array<std::uint32_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        for (int j = 0; j < 4; ++j) {
            const auto left = static_cast<std::uint32_t>((b >> (7 - 2 * j)) & 1);
            const auto right = static_cast<std::uint32_t>((b >> (6 - 2 * j)) & 1);
            table[b] |= (left | right << 4) << (8 * j);
        }
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kPairSpread = MakePairSpread();

} // namespace

PlanarColours::PlanarColours(const std::array<std::uint32_t, 16>& colours) : pixels(colours) {
    for (int pair = 0; pair < 256; ++pair) {
        const std::uint32_t two[2] = {pixels[pair & 0x0F], pixels[pair >> 4]};
        std::memcpy(&pairs[pair], two, sizeof two);
    }
    for (int i = 0; i < 16; ++i) {
        std::uint8_t bytes[4];
        std::memcpy(bytes, &pixels[i], sizeof bytes);
        for (int k = 0; k < 4; ++k)
            channels[k][i] = bytes[k];
    }
}

void ConvertPlanarRowPortable(const std::uint8_t* const planes[4], const PlanarColours& colours,
                              std::uint32_t* out) {
    const std::uint8_t *p0 = planes[0], *p1 = planes[1], *p2 = planes[2], *p3 = planes[3];
    const std::uint64_t* pairs = colours.pairs.data();
    for (int x = 0; x < kPlanarRowBytes; ++x, out += 8) {
        const std::uint32_t four = kPairSpread[p0[x]] | kPairSpread[p1[x]] << 1 |
                                   kPairSpread[p2[x]] << 2 | kPairSpread[p3[x]] << 3;
        std::memcpy(out, &pairs[four & 0xFF], 8);
        std::memcpy(out + 2, &pairs[(four >> 8) & 0xFF], 8);
        std::memcpy(out + 4, &pairs[(four >> 16) & 0xFF], 8);
        std::memcpy(out + 6, &pairs[four >> 24], 8);
    }
}

#ifdef MORVA_SHUFFLE_ROWS
namespace {

// Byte k of kSpread[b] is bit 7 - k of b: a plane byte's eight pixels, leftmost first,
// one byte each, so that four planes combine into eight colour indices at once.
constexpr std::array<std::uint64_t, 256> MakeSpread() {
    std::array<std::uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        for (int k = 0; k < 8; ++k)
            table[b] |= static_cast<std::uint64_t>((b >> (7 - k)) & 1) << (8 * k);
    }
    return table;
}
constexpr std::array<std::uint64_t, 256> kSpread = MakeSpread();

// Sixteen pixels at a time: their indices in one register pick each byte of their
// colours from a 16-entry table, and the four bytes are woven into pixels. Written
// once and compiled for two instruction sets (the newer one encodes it shorter).
#define MORVA_SHUFFLE_ROW_BODY                                                                     \
    const std::uint8_t *p0 = planes[0], *p1 = planes[1], *p2 = planes[2], *p3 = planes[3];         \
    const auto* tables = reinterpret_cast<const __m128i*>(colours.channels.data());                \
    const __m128i t0 = _mm_load_si128(tables), t1 = _mm_load_si128(tables + 1),                    \
                  t2 = _mm_load_si128(tables + 2), t3 = _mm_load_si128(tables + 3);                \
    for (int x = 0; x < kPlanarRowBytes; x += 2, out += 16) {                                      \
        const std::uint64_t left =                                                                 \
            kSpread[p0[x]] | kSpread[p1[x]] << 1 | kSpread[p2[x]] << 2 | kSpread[p3[x]] << 3;      \
        const std::uint64_t right = kSpread[p0[x + 1]] | kSpread[p1[x + 1]] << 1 |                 \
                                    kSpread[p2[x + 1]] << 2 | kSpread[p3[x + 1]] << 3;             \
        const __m128i indices =                                                                    \
            _mm_set_epi64x(static_cast<long long>(right), static_cast<long long>(left));           \
        const __m128i c0 = _mm_shuffle_epi8(t0, indices), c1 = _mm_shuffle_epi8(t1, indices);      \
        const __m128i c2 = _mm_shuffle_epi8(t2, indices), c3 = _mm_shuffle_epi8(t3, indices);      \
        const __m128i low01 = _mm_unpacklo_epi8(c0, c1), low23 = _mm_unpacklo_epi8(c2, c3);        \
        const __m128i high01 = _mm_unpackhi_epi8(c0, c1), high23 = _mm_unpackhi_epi8(c2, c3);      \
        auto* to = reinterpret_cast<__m128i*>(out);                                                \
        _mm_storeu_si128(to, _mm_unpacklo_epi16(low01, low23));                                    \
        _mm_storeu_si128(to + 1, _mm_unpackhi_epi16(low01, low23));                                \
        _mm_storeu_si128(to + 2, _mm_unpacklo_epi16(high01, high23));                              \
        _mm_storeu_si128(to + 3, _mm_unpackhi_epi16(high01, high23));                              \
    }

__attribute__((target("ssse3"))) void ConvertPlanarRowSsse3(const std::uint8_t* const planes[4],
                                                            const PlanarColours& colours,
                                                            std::uint32_t* out) {
    MORVA_SHUFFLE_ROW_BODY
}

__attribute__((target("avx2"))) void ConvertPlanarRowAvx2(const std::uint8_t* const planes[4],
                                                          const PlanarColours& colours,
                                                          std::uint32_t* out) {
    MORVA_SHUFFLE_ROW_BODY
}

#undef MORVA_SHUFFLE_ROW_BODY

} // namespace

#endif

std::vector<PlanarRowKernel> PlanarRowKernels() {
    std::vector<PlanarRowKernel> kernels{{"portable", ConvertPlanarRowPortable}};
#ifdef MORVA_SHUFFLE_ROWS
    if (__builtin_cpu_supports("ssse3")) kernels.push_back({"ssse3", ConvertPlanarRowSsse3});
    if (__builtin_cpu_supports("avx2")) kernels.push_back({"avx2", ConvertPlanarRowAvx2});
#endif
    return kernels;
}

PlanarRowFunction FastestPlanarRow() {
    static const PlanarRowFunction fastest = PlanarRowKernels().back().convert;
    return fastest;
}

} // namespace morva
