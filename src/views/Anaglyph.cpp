#include "views/Anaglyph.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

// Rows are the output channels red, green, blue; columns the input channels red, green, blue.
constexpr float kLeftMatrix[3][3] = {
    {0.456f, 0.5f, 0.176f}, {-0.040f, -0.038f, -0.016f}, {-0.015f, -0.021f, -0.005f}};
constexpr float kRightMatrix[3][3] = {
    {-0.043f, -0.088f, -0.002f}, {0.378f, 0.734f, -0.018f}, {-0.072f, -0.113f, 1.226f}};

// Every coefficient is a multiple of 2^-32 below 2 and every channel value an integer below 2^8,
// so each product and every partial sum of six of them fits the 53 bits of a double exactly:
// the sums are exact in any order and with fused multiply-adds, and the wide kernels below give
// the bits of the scalar definition.

inline TColor32 ChannelByte(float v) {
    if (v > 255.0f)
        v = 255.0f;
    if (v < 0.0f)
        v = 0.0f;
    return TColor32(Round(v));
}

inline float ChannelSum(int c, TColor32 l, TColor32 r) {
    double sum = double(kLeftMatrix[c][0]) * double(RedOf(l));
    sum += double(kLeftMatrix[c][1]) * double(GreenOf(l));
    sum += double(kLeftMatrix[c][2]) * double(BlueOf(l));
    sum += double(kRightMatrix[c][0]) * double(RedOf(r));
    sum += double(kRightMatrix[c][1]) * double(GreenOf(r));
    sum += double(kRightMatrix[c][2]) * double(BlueOf(r));
    return float(sum);
}

// N pixels at a time in vectors of N doubles; the compiler maps them onto the widest registers
// of the target the calling wrapper is built for.
template <int N> struct TLanes;
template <> struct TLanes<4> {
    typedef double D __attribute__((vector_size(32)));
    typedef float F __attribute__((vector_size(16)));
    typedef std::int32_t I __attribute__((vector_size(16)));
    typedef std::uint32_t U __attribute__((vector_size(16)));
};
template <> struct TLanes<8> {
    typedef double D __attribute__((vector_size(64)));
    typedef float F __attribute__((vector_size(32)));
    typedef std::int32_t I __attribute__((vector_size(32)));
    typedef std::uint32_t U __attribute__((vector_size(32)));
};

template <int N>
[[gnu::always_inline]] inline void AnaglyphRowWide(const TColor32* l, const TColor32* r,
                                                   TColor32* a, int count) {
    using VD = typename TLanes<N>::D;
    using VF = typename TLanes<N>::F;
    using VI = typename TLanes<N>::I;
    using VU = typename TLanes<N>::U;

    // Adding and taking away 2^23 rounds a float below 2^22 to an integer, halves to even.
    // Clamping the rounded value gives the rounded clamped value.
    const VF magic = VF{} + 8388608.0f;
    const VI zero = VI{};
    const VI top = VI{} + 255;
    int x = 0;
    for (; x + N <= count; x += N) {
        VU lv, rv, av;
        std::memcpy(&lv, l + x, sizeof lv);
        std::memcpy(&rv, r + x, sizeof rv);
        std::memcpy(&av, a + x, sizeof av);
        const VD in[6] = {
            __builtin_convertvector(VI((lv >> 16) & 0xFF), VD),
            __builtin_convertvector(VI((lv >> 8) & 0xFF), VD),
            __builtin_convertvector(VI(lv & 0xFF), VD),
            __builtin_convertvector(VI((rv >> 16) & 0xFF), VD),
            __builtin_convertvector(VI((rv >> 8) & 0xFF), VD),
            __builtin_convertvector(VI(rv & 0xFF), VD),
        };
        VU out = VU{} + 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            VD sum = double(kLeftMatrix[c][0]) * in[0];
            sum += double(kLeftMatrix[c][1]) * in[1];
            sum += double(kLeftMatrix[c][2]) * in[2];
            sum += double(kRightMatrix[c][0]) * in[3];
            sum += double(kRightMatrix[c][1]) * in[4];
            sum += double(kRightMatrix[c][2]) * in[5];
            const VF f = __builtin_convertvector(sum, VF);
            VI v = __builtin_convertvector((f + magic) - magic, VI);
            v = v > top ? top : v;
            v = v < zero ? zero : v;
            out |= VU(v) << (16 - 8 * c);
        }
        const VI hole = ((lv >> 24) == 0) | ((rv >> 24) == 0);
        av = hole ? av : out;
        std::memcpy(a + x, &av, sizeof av);
    }
    for (; x < count; ++x)
        if ((l[x] >> 24) != 0 && (r[x] >> 24) != 0)
            a[x] = DuboisAnaglyphPixel(l[x], r[x]);
}

void AnaglyphRowBase(const TColor32* l, const TColor32* r, TColor32* a, int count) {
    AnaglyphRowWide<4>(l, r, a, count);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2,fma"))) void AnaglyphRowAvx2(const TColor32* l, const TColor32* r,
                                                         TColor32* a, int count) {
    AnaglyphRowWide<4>(l, r, a, count);
}

__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"))) void
AnaglyphRowAvx512(const TColor32* l, const TColor32* r, TColor32* a, int count) {
    AnaglyphRowWide<8>(l, r, a, count);
}
#endif

std::vector<TAnaglyphRowKernel> SupportedKernels() {
    std::vector<TAnaglyphRowKernel> kernels{AnaglyphRowBase};
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        kernels.push_back(AnaglyphRowAvx2);
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw"))
        kernels.push_back(AnaglyphRowAvx512);
#endif
    return kernels;
}

} // namespace

const std::vector<TAnaglyphRowKernel>& AnaglyphRowKernels() {
    static const std::vector<TAnaglyphRowKernel> kernels = SupportedKernels();
    return kernels;
}

TColor32 DuboisAnaglyphPixel(TColor32 left, TColor32 right) {
    return 0xFF000000u | (ChannelByte(ChannelSum(0, left, right)) << 16) |
           (ChannelByte(ChannelSum(1, left, right)) << 8) | ChannelByte(ChannelSum(2, left, right));
}

TRect ProcessAnaglyph(const Bitmap32& left, const Bitmap32& right, Bitmap32& anaglyph,
                      const TRect& bereich, TBandPool& pool) {
    if (anaglyph.Width() != left.Width() || anaglyph.Height() != left.Height())
        anaglyph.SetSize(left.Width(), left.Height(), 0);
    const TRect area = IntersectRect(IntersectRect(bereich, left.BoundsRect()), right.BoundsRect());
    if (area.IsEmpty())
        return TRect{};
    static const TAnaglyphRowKernel row = AnaglyphRowKernels().back();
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
