/*
 * Builds test frames with a known motion. TAffine maps picture coordinates. WarpFrame takes each
 * output pixel's middle back through the inverse map and samples the source bilinearly there,
 * optionally adding seeded noise. PieceOf copies a rectangle into a picture of its own.
 */
#include "support/FrameWarp.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

TAffine TAffine::Rotation(double degrees, double cx, double cy) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    // The constant terms keep (cx, cy) in place: x maps to c*cx - s*cy + cx - c*cx + s*cy, which
    // is cx.
    return {c, -s, cx - c * cx + s * cy, s, c, cy - s * cx - c * cy};
}

TAffine TAffine::Zoom(double factor, double cx, double cy) {
    // With factor 2 about (10, 10), C is -10, so x 10 stays at 10 and x 11 goes to 12.
    return {factor, 0, cx - factor * cx, 0, factor, cy - factor * cy};
}

TFloatPoint TAffine::Map(TFloatPoint p) const {
    return {float(A * p.X + B * p.Y + C), float(D * p.X + E * p.Y + F)};
}

TAffine TAffine::Inverse() const {
    const double det = A * E - B * D;
    // The 2x2 part is inverted by its determinant, which must not be zero (a Zoom by 0 has det 0).
    const double a = E / det, b = -B / det, d = -D / det, e = A / det;
    // The translation becomes -(inverse times (C, F)), so Inverse().Map(Map(p)) gives p back.
    return {a, b, -(a * C + b * F), d, e, -(d * C + e * F)};
}

Bitmap32 WarpFrame(const Bitmap32& from, const TAffine& motion, double noise, std::uint32_t seed) {
    const int w = from.Width(), h = from.Height();
    const TAffine back = motion.Inverse();
    Bitmap32 to(w, h);
    std::mt19937 random(seed);
    // A normal distribution needs a positive deviation, so 1.0 is used when noise is 0; gauss is
    // drawn only when noise > 0.
    std::normal_distribution<double> gauss(0.0, noise > 0 ? noise : 1.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const TFloatPoint s = back.Map({float(x) + 0.5f, float(y) + 0.5f});
            // Pixel-middle coordinates of the source.
            const double sx = std::clamp(double(s.X) - 0.5, 0.0, double(w - 1));
            const double sy = std::clamp(double(s.Y) - 0.5, 0.0, double(h - 1));
            // x0 is capped at w-2 so that x1 stays inside; with w 100 and sx 99.0, x0 is 98 and fx
            // is 1.0, which samples column 99 alone.
            const int x0 = std::min(int(sx), w - 2 < 0 ? 0 : w - 2);
            const int y0 = std::min(int(sy), h - 2 < 0 ? 0 : h - 2);
            const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
            const double fx = sx - x0, fy = sy - y0;
            // Alpha is always opaque; only the three channels at shifts 0, 8 and 16 are
            // interpolated.
            TColor32 out = 0xFF000000u;
            for (int shift : {0, 8, 16}) {
                const auto ch = [&](int px, int py) {
                    return double((from.Pixel(px, py) >> shift) & 0xFFu);
                };
                double v = (ch(x0, y0) * (1 - fx) + ch(x1, y0) * fx) * (1 - fy) +
                           (ch(x0, y1) * (1 - fx) + ch(x1, y1) * fx) * fy;
                if (noise > 0)
                    v += gauss(random);
                // Rounding and clamping to 0..255 keep noise from spilling into the neighbouring
                // channel.
                out |= TColor32(std::clamp(std::lround(v), 0L, 255L)) << shift;
            }
            to.SetPixel(x, y, out);
        }
    return to;
}

Bitmap32 PieceOf(const Bitmap32& from, const TRect& area) {
    Bitmap32 piece(area.Width(), area.Height());
    piece.CopyRect(from, area, 0, 0);
    return piece;
}
