#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"

#include <cstdint>
#include <memory>
#include <vector>

// Small deterministic pictures for the view kernels.

// Every pixel a different opaque colour (x in red and blue, y in green).
inline Bitmap32 MakeCodedPhoto(int w, int h) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y,
                       Color32(std::uint8_t(x), std::uint8_t(y * 7 + (x >> 8)),
                               std::uint8_t(255 - (x >> 8) * 16)));
    return b;
}

inline Bitmap32 MakeFlatDepth(int w, int h, int depth) {
    return Bitmap32(w, h, DepthGrey(depth));
}

inline std::uint32_t NextRandom(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

inline Bitmap32 MakeNoisePhoto(int w, int h, std::uint32_t seed) {
    Bitmap32 b(w, h);
    for (std::size_t i = 0; i < b.PixelCount(); ++i)
        b.Bits()[i] = 0xFF000000u | (NextRandom(seed) & 0xFFFFFFu);
    return b;
}

// Plateaus, steps and single-pixel spikes: depth edges that open holes of every kind, and
// hole neighbours that fail the depth test, so that some holes end with the fill colour.
inline Bitmap32 MakeRoughDepth(int w, int h, std::uint32_t seed) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y) {
        int level = int(NextRandom(seed) % 256);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t r = NextRandom(seed) % 100;
            if (r < 6)
                level = int(NextRandom(seed) % 256); // a step
            int d = level;
            if (r >= 6 && r < 12)
                d = int(NextRandom(seed) % 256); // a spike
            b.SetPixel(x, y, DepthGrey(d));
        }
    }
    return b;
}

// The worker counts every kernel must give the same result for.
inline const std::vector<int>& WorkerCounts() {
    static const std::vector<int> counts{1, 2, 3, 8};
    return counts;
}

inline TBandPool& PoolOf(int workers) {
    static std::vector<std::unique_ptr<TBandPool>> pools(9);
    auto& p = pools[std::size_t(workers)];
    if (!p)
        p = std::make_unique<TBandPool>(workers);
    return *p;
}
