#include "views/AnaglyphAvx512.h"

#include <cstdint>
#include <utility>

#if defined(__x86_64__) && defined(__GNUC__)
// GCC 12 takes the "undefined" source vectors of its own AVX-512 conversion intrinsics for
// uninitialised variables.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>

#define TSN_AVX512 __attribute__((target("avx512f,avx512vl,avx512dq,avx512bw")))

namespace {

// Each sum is one product and five fused multiply-adds, six roundings of partial sums below 1024
// in magnitude (see the row kernels in Anaglyph.cpp), each off by at most 2^-15; the float of the
// exact sum, which the definition rounds, is within 2^-17 of it. So the sum lies within 1.9e-4 of
// the definition's: where it is further than 2^-12 (2.4e-4) from the middle between two integers
// it rounds as the definition's does; a pixel with a channel nearer gets the definition.
constexpr float kNearHalf = 0.5f - 1.0f / 4096;

struct TCoefficients {
    __m512 Left[3][3];
    __m512 Right[3][3];
};

TSN_AVX512 inline TCoefficients Broadcast(const TAnaglyphMatrices& m) {
    TCoefficients c;
    for (int out = 0; out < 3; ++out)
        for (int in = 0; in < 3; ++in) {
            c.Left[out][in] = _mm512_set1_ps(m.Left[out][in]);
            c.Right[out][in] = _mm512_set1_ps(m.Right[out][in]);
        }
    return c;
}

// Byte k of every pixel into a 32-bit lane of its own, as floats (k = 2 red, 1 green, 0 blue):
// in each 128-bit lane, byte 4j + k to byte 4j, the others cleared (index 0x80).
TSN_AVX512 inline __m512 Channel(__m512i pixels, int k) {
    const __m512i pick = _mm512_set4_epi32(int(0x8080800Cu) + k, int(0x80808008u) + k,
                                           int(0x80808004u) + k, int(0x80808000u) + k);
    return _mm512_cvtepi32_ps(_mm512_shuffle_epi8(pixels, pick));
}

// One output channel rounded to an integer (not yet clamped); `near` collects its lanes whose
// sum lies too near a half.
TSN_AVX512 inline __m512i OutputChannel(const TCoefficients& c, int out, const __m512 (&in)[6],
                                        __mmask16& near) {
    __m512 sum = _mm512_mul_ps(c.Left[out][0], in[0]);
    sum = _mm512_fmadd_ps(c.Left[out][1], in[1], sum);
    sum = _mm512_fmadd_ps(c.Left[out][2], in[2], sum);
    sum = _mm512_fmadd_ps(c.Right[out][0], in[3], sum);
    sum = _mm512_fmadd_ps(c.Right[out][1], in[4], sum);
    sum = _mm512_fmadd_ps(c.Right[out][2], in[5], sum);
    // The distance to the nearest integer, exact below 2^23.
    const __m512 frac = _mm512_reduce_ps(sum, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    near |= _mm512_cmp_ps_mask(_mm512_abs_ps(frac), _mm512_set1_ps(kNearHalf), _CMP_GT_OQ);
    return _mm512_cvt_roundps_epi32(sum, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

// Sixteen anaglyph pixels; `near` marks those the definition must redo.
TSN_AVX512 inline __m512i Pixels(const TCoefficients& c, __m512i l, __m512i r, __mmask16& near) {
    const __m512 in[6] = {Channel(l, 2), Channel(l, 1), Channel(l, 0),
                          Channel(r, 2), Channel(r, 1), Channel(r, 0)};
    near = 0;
    const __m512i red = OutputChannel(c, 0, in, near);
    const __m512i green = OutputChannel(c, 1, in, near);
    const __m512i blue = OutputChannel(c, 2, in, near);
    // The saturating packs clamp to 0..255 and leave each 128-bit lane holding the blues, greens,
    // reds and alphas of its four pixels; the shuffle interleaves them into pixels.
    const __m512i blueGreen = _mm512_packus_epi32(blue, green);
    const __m512i redAlpha = _mm512_packus_epi32(red, _mm512_set1_epi32(255));
    const __m512i planes = _mm512_packus_epi16(blueGreen, redAlpha);
    const __m512i interleave = _mm512_set4_epi32(0x0F0B0703, 0x0E0A0602, 0x0D090501, 0x0C080400);
    return _mm512_shuffle_epi8(planes, interleave);
}

template <int M, bool Opaque>
TSN_AVX512 void AnaglyphRow(const TColor32* l, const TColor32* r, TColor32* a, int n) {
    constexpr TStereoMode kMode = TStereoMode(M);
    const TCoefficients c = Broadcast(AnaglyphMatrices(kMode));
    const __m512i alpha = _mm512_set1_epi32(int(0xFF000000u));
    int x = 0;
    if constexpr (Opaque) // streaming stores need aligned 64-byte lines
        for (; x < n && reinterpret_cast<std::uintptr_t>(a + x) % 64 != 0; ++x)
            a[x] = AnaglyphPixel(kMode, l[x], r[x]);
    for (; x + 16 <= n; x += 16) {
        const __m512i lv = _mm512_loadu_si512(l + x);
        const __m512i rv = _mm512_loadu_si512(r + x);
        __mmask16 near;
        __m512i out = Pixels(c, lv, rv, near);
        if constexpr (Opaque) {
            if (near != 0) [[unlikely]] {
                alignas(64) TColor32 fixed[16];
                _mm512_store_si512(fixed, out);
                for (unsigned bits = near; bits != 0; bits &= bits - 1) {
                    const int i = __builtin_ctz(bits);
                    fixed[i] = AnaglyphPixel(kMode, l[x + i], r[x + i]);
                }
                out = _mm512_load_si512(fixed);
            }
            _mm512_stream_si512(reinterpret_cast<__m512i*>(a + x), out);
        } else {
            // A pixel whose left or right view pixel is a hole keeps its value.
            const __mmask16 solid =
                _mm512_test_epi32_mask(lv, alpha) & _mm512_test_epi32_mask(rv, alpha);
            _mm512_mask_storeu_epi32(a + x, solid, out);
            for (unsigned bits = near & solid; bits != 0; bits &= bits - 1) {
                const int i = __builtin_ctz(bits);
                a[x + i] = AnaglyphPixel(kMode, l[x + i], r[x + i]);
            }
        }
    }
    for (; x < n; ++x)
        if (Opaque || ((l[x] >> 24) != 0 && (r[x] >> 24) != 0))
            a[x] = AnaglyphPixel(kMode, l[x], r[x]);
    if constexpr (Opaque) // streaming stores are weakly ordered: done before the row is handed on
        _mm_sfence();
}

template <bool Opaque, int... M>
TAnaglyphRowKernel KernelOf(int index, std::integer_sequence<int, M...>) {
    constexpr TAnaglyphRowKernel kernels[] = {AnaglyphRow<M, Opaque>...};
    return index >= 0 && index < int(sizeof...(M)) ? kernels[index] : nullptr;
}

} // namespace

TAnaglyphRowKernel AnaglyphAvx512Kernel(int matrixIndex, bool opaque) {
    constexpr auto kModes = std::make_integer_sequence<int, int(stm_HalfColourRedCyan) + 1>{};
    return opaque ? KernelOf<true>(matrixIndex, kModes) : KernelOf<false>(matrixIndex, kModes);
}

#else

TAnaglyphRowKernel AnaglyphAvx512Kernel(int, bool) {
    return nullptr;
}

#endif
