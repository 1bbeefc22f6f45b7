#include "views/Anaglyph.h"

#include "views/AnaglyphAvx512.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Rows are the output channels red, green, blue; columns the input channels red, green, blue.
constexpr TAnaglyphMatrices kMatrices[] = {
    // stm_DuboisRedCyan: the editor's anaglyph.
    {{{0.456f, 0.5f, 0.176f}, {-0.040f, -0.038f, -0.016f}, {-0.015f, -0.021f, -0.005f}},
     {{-0.043f, -0.088f, -0.002f}, {0.378f, 0.734f, -0.018f}, {-0.072f, -0.113f, 1.226f}}},
    // stm_DuboisGreenMagenta and stm_DuboisAmberBlue: Eric Dubois' least-squares projections for
    // those glasses, as published on his anaglyph web page (University of Ottawa) with the method
    // of "Conversion of a Stereo Pair to Anaglyph with the Least-Squares Projection Method"
    // (E. Dubois, 2009).
    {{{-0.062f, -0.158f, -0.039f}, {0.284f, 0.668f, 0.143f}, {-0.015f, -0.027f, 0.021f}},
     {{0.529f, 0.705f, 0.024f}, {-0.016f, -0.015f, -0.065f}, {0.009f, 0.075f, 0.937f}}},
    {{{1.062f, -0.205f, 0.299f}, {-0.026f, 0.908f, 0.068f}, {-0.038f, -0.173f, 0.022f}},
     {{-0.016f, -0.123f, -0.017f}, {0.006f, 0.062f, -0.017f}, {0.094f, 0.185f, 0.911f}}},
    // stm_GreyRedCyan: the luma (0.299, 0.587, 0.114) of the left view in red, of the right
    // view in green and blue.
    {{{0.299f, 0.587f, 0.114f}, {0, 0, 0}, {0, 0, 0}},
     {{0, 0, 0}, {0.299f, 0.587f, 0.114f}, {0.299f, 0.587f, 0.114f}}},
    // stm_HalfColourRedCyan: the luma of the left view in red, green and blue of the right view.
    {{{0.299f, 0.587f, 0.114f}, {0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
};
static_assert(std::size(kMatrices) == stm_HalfColourRedCyan + 1);

// Every coefficient is a multiple of 2^-32 below 2 and every channel value an integer below 2^8,
// so each product and every partial sum of six of them fits the 53 bits of a double exactly:
// the definition's double sum is the exact sum, in any order, which is what the single-precision
// kernels below measure their error against.
constexpr bool ExactCoefficient(float c) {
    const double scaled = double(c) * 4294967296.0;
    return c > -2.0f && c < 2.0f && double(static_cast<long long>(scaled)) == scaled;
}
constexpr bool ExactMatrices() {
    for (const TAnaglyphMatrices& m : kMatrices)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                if (!ExactCoefficient(m.Left[c][k]) || !ExactCoefficient(m.Right[c][k]))
                    return false;
    return true;
}
static_assert(ExactMatrices());

constexpr int MatrixIndex(TStereoMode colours) {
    return IsAnaglyphMode(colours) && colours >= 0 ? int(colours) : int(stm_DuboisRedCyan);
}

inline TColor32 ChannelByte(float v) {
    if (v > 255.0f)
        v = 255.0f;
    if (v < 0.0f)
        v = 0.0f;
    return TColor32(Round(v));
}

inline float ChannelSum(const TAnaglyphMatrices& m, int c, TColor32 l, TColor32 r) {
    double sum = double(m.Left[c][0]) * double(RedOf(l));
    sum += double(m.Left[c][1]) * double(GreenOf(l));
    sum += double(m.Left[c][2]) * double(BlueOf(l));
    sum += double(m.Right[c][0]) * double(RedOf(r));
    sum += double(m.Right[c][1]) * double(GreenOf(r));
    sum += double(m.Right[c][2]) * double(BlueOf(r));
    return float(sum);
}

inline TColor32 MatrixPixel(const TAnaglyphMatrices& m, TColor32 l, TColor32 r) {
    return 0xFF000000u | (ChannelByte(ChannelSum(m, 0, l, r)) << 16) |
           (ChannelByte(ChannelSum(m, 1, l, r)) << 8) | ChannelByte(ChannelSum(m, 2, l, r));
}

// The row kernels sum in single precision, N pixels at a time; the compiler maps the vectors
// onto the widest registers of the target the calling wrapper is built for. Every partial sum of a
// channel stays below 1024 in magnitude (each matrix row's coefficients add up to less than 4 in
// magnitude), so each of its at most eleven roundings is off by at most 2^-15, and the float of
// the exact sum is within 2^-17 of it below 256: the single-precision sum lies within 3.5e-4 of
// the value the definition rounds. Where it lies further than 2^-10 from the middle between two
// integers, both round to the same integer; the few pixels that come closer get the definition.
template <int N> struct TFloatLanes;
template <> struct TFloatLanes<4> {
    typedef float F __attribute__((vector_size(16)));
    typedef std::int32_t I __attribute__((vector_size(16)));
    typedef std::uint32_t U __attribute__((vector_size(16)));
};
template <> struct TFloatLanes<8> {
    typedef float F __attribute__((vector_size(32)));
    typedef std::int32_t I __attribute__((vector_size(32)));
    typedef std::uint32_t U __attribute__((vector_size(32)));
};

template <int M, int C, int K> constexpr float kCoefF = kMatrices[M].Left[C][K];
template <int M, int C, int K> constexpr float kCoefRF = kMatrices[M].Right[C][K];

constexpr bool SmallRows() {
    for (const TAnaglyphMatrices& m : kMatrices)
        for (int c = 0; c < 3; ++c) {
            float sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += (m.Left[c][k] < 0 ? -m.Left[c][k] : m.Left[c][k]) +
                       (m.Right[c][k] < 0 ? -m.Right[c][k] : m.Right[c][k]);
            if (sum >= 4.0f)
                return false;
        }
    return true;
}
static_assert(SmallRows(), "the single-precision kernels rely on sums below 1024");

// ORs channel C into out and marks the lanes whose sum lies too near a half in `near`.
template <int N, int M, int C>
[[gnu::always_inline]] inline void FloatChannelByte(const typename TFloatLanes<N>::F (&in)[6],
                                                    typename TFloatLanes<N>::U& out,
                                                    typename TFloatLanes<N>::I& near) {
    using VF = typename TFloatLanes<N>::F;
    using VI = typename TFloatLanes<N>::I;
    using VU = typename TFloatLanes<N>::U;
    VF sum = VF{};
    if constexpr (kCoefF<M, C, 0> != 0)
        sum += kCoefF<M, C, 0> * in[0];
    if constexpr (kCoefF<M, C, 1> != 0)
        sum += kCoefF<M, C, 1> * in[1];
    if constexpr (kCoefF<M, C, 2> != 0)
        sum += kCoefF<M, C, 2> * in[2];
    if constexpr (kCoefRF<M, C, 0> != 0)
        sum += kCoefRF<M, C, 0> * in[3];
    if constexpr (kCoefRF<M, C, 1> != 0)
        sum += kCoefRF<M, C, 1> * in[4];
    if constexpr (kCoefRF<M, C, 2> != 0)
        sum += kCoefRF<M, C, 2> * in[5];
    // Adding and taking away 1.5 x 2^23 rounds a float of magnitude below 2^22 to an integer,
    // halves to even.
    const VF magic = VF{} + 12582912.0f;
    const VF rounded = (sum + magic) - magic;
    // |sum - rounded| > 0.5 - 2^-10 sets the sign bit of the lane in `near`: positive floats
    // order as their bits do, and a difference of bits is cheaper than a comparison.
    const VF off = sum - rounded;
    VI offBits;
    std::memcpy(&offBits, &off, sizeof off);
    near |= std::bit_cast<std::int32_t>(0.5f - 1.0f / 1024) - (offBits & 0x7FFFFFFF);
    VI v = __builtin_convertvector(rounded, VI);
    const VI zero = VI{};
    const VI top = VI{} + 255;
    v = v > top ? top : v;
    v = v < zero ? zero : v;
    out |= VU(v) << (16 - 8 * C);
}

// Opaque rows (no holes in either view) need not read the anaglyph, and a whole picture of them
// is written with streaming stores: the anaglyph's lines are not read into the cache only to be
// overwritten, which is a third of the memory traffic of a picture larger than the caches.
// In 16-byte parts, which every x86-64 processor can stream (a wider store would need the
// intrinsics of its target, which cannot be inlined into this shared template).
template <typename V> [[gnu::always_inline]] inline void StreamStore(const V& v, TColor32* to) {
#if defined(__SSE2__)
    for (std::size_t k = 0; k < sizeof v / 16; ++k) {
        __m128i part;
        std::memcpy(&part, reinterpret_cast<const char*>(&v) + 16 * k, 16);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to) + k, part);
    }
#else
    std::memcpy(to, &v, sizeof v);
#endif
}

template <int N, int M, bool Opaque>
[[gnu::always_inline]] inline void AnaglyphRowFloat(const TColor32* l, const TColor32* r,
                                                    TColor32* a, int count) {
    using VF = typename TFloatLanes<N>::F;
    using VI = typename TFloatLanes<N>::I;
    using VU = typename TFloatLanes<N>::U;
    int x = 0;
    if constexpr (Opaque) // streaming stores need aligned 16-byte parts
        for (; x < count && reinterpret_cast<std::uintptr_t>(a + x) % 16 != 0; ++x)
            a[x] = MatrixPixel(kMatrices[M], l[x], r[x]);
    for (; x + N <= count; x += N) {
        VU lv, rv, av;
        std::memcpy(&lv, l + x, sizeof lv);
        std::memcpy(&rv, r + x, sizeof rv);
        if constexpr (!Opaque)
            std::memcpy(&av, a + x, sizeof av);
        const VF in[6] = {
            __builtin_convertvector(VI((lv >> 16) & 0xFF), VF),
            __builtin_convertvector(VI((lv >> 8) & 0xFF), VF),
            __builtin_convertvector(VI(lv & 0xFF), VF),
            __builtin_convertvector(VI((rv >> 16) & 0xFF), VF),
            __builtin_convertvector(VI((rv >> 8) & 0xFF), VF),
            __builtin_convertvector(VI(rv & 0xFF), VF),
        };
        VU out = VU{} + 0xFF000000u;
        VI near = VI{};
        FloatChannelByte<N, M, 0>(in, out, near);
        FloatChannelByte<N, M, 1>(in, out, near);
        FloatChannelByte<N, M, 2>(in, out, near);
        std::uint64_t words[N / 2];
        std::memcpy(words, &near, sizeof near);
        std::uint64_t any = 0;
        for (std::uint64_t w : words)
            any |= w;
        const bool someNear = (any & 0x8000000080000000u) != 0;
        if constexpr (Opaque) {
            if (someNear) [[unlikely]]
                for (int i = 0; i < N; ++i)
                    if (near[i] < 0)
                        out[i] = MatrixPixel(kMatrices[M], l[x + i], r[x + i]);
            StreamStore(out, a + x);
        } else {
            // All ones where a view pixel is a hole: alpha - 1 is negative only for alpha 0 (no
            // comparison, which the compiler would split into single lanes).
            const VU hole = VU((VI(lv >> 24) - 1) | (VI(rv >> 24) - 1)) >> 31;
            av = (av & -hole) | (out & (hole - 1));
            std::memcpy(a + x, &av, sizeof av);
            if (someNear) [[unlikely]]
                for (int i = 0; i < N; ++i)
                    if (near[i] < 0 && (l[x + i] >> 24) != 0 && (r[x + i] >> 24) != 0)
                        a[x + i] = MatrixPixel(kMatrices[M], l[x + i], r[x + i]);
        }
    }
    for (; x < count; ++x)
        if (Opaque || ((l[x] >> 24) != 0 && (r[x] >> 24) != 0))
            a[x] = MatrixPixel(kMatrices[M], l[x], r[x]);
#if defined(__SSE2__)
    if constexpr (Opaque) // streaming stores are weakly ordered: done before the row is handed on
        _mm_sfence();
#endif
}

template <int M, bool Opaque>
void AnaglyphRowBase(const TColor32* l, const TColor32* r, TColor32* a, int n) {
    AnaglyphRowFloat<4, M, Opaque>(l, r, a, n);
}

#if defined(__x86_64__) || defined(__i386__)
template <int M, bool Opaque>
__attribute__((target("avx2,fma"))) void AnaglyphRowAvx2(const TColor32* l, const TColor32* r,
                                                         TColor32* a, int n) {
    AnaglyphRowFloat<8, M, Opaque>(l, r, a, n);
}
#endif

template <int M, bool Opaque> std::vector<TAnaglyphRowKernel> SupportedKernels() {
    std::vector<TAnaglyphRowKernel> kernels{AnaglyphRowBase<M, Opaque>};
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        kernels.push_back(AnaglyphRowAvx2<M, Opaque>);
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw"))
        if (const TAnaglyphRowKernel wide = AnaglyphAvx512Kernel(M, Opaque))
            kernels.push_back(wide);
#endif
    return kernels;
}

template <bool Opaque, int... M>
std::array<std::vector<TAnaglyphRowKernel>, sizeof...(M)>
KernelTable(std::integer_sequence<int, M...>) {
    return {SupportedKernels<M, Opaque>()...};
}

} // namespace

const TAnaglyphMatrices& AnaglyphMatrices(TStereoMode colours) {
    return kMatrices[MatrixIndex(colours)];
}

const std::vector<TAnaglyphRowKernel>& AnaglyphRowKernels(TStereoMode colours) {
    static const auto table =
        KernelTable<false>(std::make_integer_sequence<int, int(std::size(kMatrices))>{});
    return table[std::size_t(MatrixIndex(colours))];
}

const std::vector<TAnaglyphRowKernel>& AnaglyphOpaqueRowKernels(TStereoMode colours) {
    static const auto table =
        KernelTable<true>(std::make_integer_sequence<int, int(std::size(kMatrices))>{});
    return table[std::size_t(MatrixIndex(colours))];
}

TColor32 DuboisAnaglyphPixel(TColor32 left, TColor32 right) {
    return MatrixPixel(kMatrices[stm_DuboisRedCyan], left, right);
}

TColor32 AnaglyphPixel(TStereoMode colours, TColor32 left, TColor32 right) {
    return MatrixPixel(AnaglyphMatrices(colours), left, right);
}

TRect ProcessAnaglyph(const Bitmap32& left, const Bitmap32& right, Bitmap32& anaglyph,
                      const TRect& bereich, TBandPool& pool) {
    return ProcessAnaglyph(stm_DuboisRedCyan, left, right, anaglyph, bereich, pool);
}

TRect ProcessAnaglyph(TStereoMode colours, const Bitmap32& left, const Bitmap32& right,
                      Bitmap32& anaglyph, const TRect& bereich, TBandPool& pool) {
    if (anaglyph.Width() != left.Width() || anaglyph.Height() != left.Height())
        anaglyph.SetSize(left.Width(), left.Height(), 0);
    const TRect area = IntersectRect(IntersectRect(bereich, left.BoundsRect()), right.BoundsRect());
    if (area.IsEmpty())
        return TRect{};
    const TAnaglyphRowKernel row = AnaglyphRowKernels(colours).back();
    const bool ok = pool.Run(area.Height(), [&](const TBand& band) {
        for (int y = area.Top + band.Begin; y < area.Top + band.End; ++y)
            row(left.Row(y) + area.Left, right.Row(y) + area.Left, anaglyph.Row(y) + area.Left,
                area.Width());
    });
    if (!ok)
        throw std::runtime_error("anaglyph: " + pool.LastError());
    anaglyph.Changed(area);
    return area;
}
