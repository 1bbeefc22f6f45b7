#pragma once

#include <cstdint>

// 32-bit ARGB pixel: alpha bits 24..31, red 16..23, green 8..15, blue 0..7.
using TColor32 = std::uint32_t;

constexpr std::uint8_t AlphaOf(TColor32 c) {
    return static_cast<std::uint8_t>(c >> 24);
}
constexpr std::uint8_t RedOf(TColor32 c) {
    return static_cast<std::uint8_t>(c >> 16);
}
constexpr std::uint8_t GreenOf(TColor32 c) {
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t BlueOf(TColor32 c) {
    return static_cast<std::uint8_t>(c);
}

constexpr TColor32 Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return (TColor32(a) << 24) | (TColor32(r) << 16) | (TColor32(g) << 8) | TColor32(b);
}

// The depth value of a depth-map pixel is its red byte.
constexpr int DepthOf(TColor32 c) {
    return RedOf(c);
}

// How writers store a depth: opaque grey, red = green = blue = depth.
constexpr TColor32 DepthGrey(int depth) {
    return 0xFF000000u + static_cast<TColor32>(depth & 0xFF) * 0x010101u;
}

// Grey with a given alpha (mask rasters, status marks).
constexpr TColor32 GreyWithAlpha(int grey, int alpha) {
    return (TColor32(alpha & 0xFF) << 24) + static_cast<TColor32>(grey & 0xFF) * 0x010101u;
}

// Round(x / 255) for 0 <= x <= 255 * 255. x / 255 never ends in exactly one half, so plain
// rounding to nearest is the system's half-to-even rounding here.
constexpr int Div255Round(int x) {
    return (x + 127) / 255;
}

// Blend of a computed colour F with opacity a over a pixel B under master opacity M:
// w = Round(a * M / 255); each byte becomes Round(w * F / 255) + Round((255 - w) * B / 255).
constexpr TColor32 BlendWeighted(TColor32 f, TColor32 b, int w) {
    if (w <= 0)
        return b;
    if (w >= 255)
        return f;
    TColor32 r = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int fb = static_cast<int>((f >> shift) & 0xFF);
        const int bb = static_cast<int>((b >> shift) & 0xFF);
        r |= static_cast<TColor32>(Div255Round(w * fb) + Div255Round((255 - w) * bb)) << shift;
    }
    return r;
}

constexpr int BlendWeight(int alpha, int master) {
    return Div255Round(alpha * master);
}

constexpr TColor32 BlendColor(TColor32 f, int alpha, TColor32 b, int master) {
    return BlendWeighted(f, b, BlendWeight(alpha, master));
}
