#include "views/DepthShift.h"

#include "LiteralDepthShift.h"
#include "ViewsFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The fast shift must give exactly what the step-by-step version gives, for any mirror width,
// disparity, area and number of workers. The pictures are made to be awkward for the hole fill:
// long runs whose fronts walk out to the mirror width and back, depth steps around the tolerance
// of 10 on every side of a hole, holes at both ends of a row, and mono pixels that are holes of
// their own.

namespace {

// Noise with about one pixel in twenty fully transparent.
Bitmap32 PhotoWithHoles(int w, int h, std::uint32_t seed) {
    Bitmap32 b = MakeNoisePhoto(w, h, seed);
    for (std::size_t i = 0; i < b.PixelCount(); ++i)
        if (NextRandom(seed) % 20 == 0)
            b.Bits()[i] &= 0x00FFFFFFu;
    return b;
}

// Plateaus a few pixels long whose levels differ from their neighbours by 8 to 12, with now and
// then a jump: the depth test at the tolerance decides at every step.
Bitmap32 Terraces(int w, int h, std::uint32_t seed) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y) {
        int level = int(NextRandom(seed) % 256);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t r = NextRandom(seed) % 16;
            if (r < 4) {
                const int step = 8 + int(NextRandom(seed) % 5);
                level += (NextRandom(seed) & 1) ? step : -step;
            } else if (r == 4) {
                level = int(NextRandom(seed) % 256);
            }
            level = std::clamp(level, 0, 255);
            b.SetPixel(x, y, DepthGrey(level));
        }
    }
    return b;
}

// Near and far halves with a little depth noise: the far half moves away from the near one and
// leaves long runs of holes at the edge between them and at the image's edges.
Bitmap32 Cliff(int w, int h, std::uint32_t seed) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int base = (x + y) % w < w / 2 ? 250 : 5;
            const int noise = int(NextRandom(seed) % 13) - 6;
            b.SetPixel(x, y, DepthGrey(std::clamp(base + noise, 0, 255)));
        }
    return b;
}

// Runs of one level or of a gentle slope, tens of pixels long: rows whose holes lie far apart
// between long stretches without any.
Bitmap32 Slopes(int w, int h, std::uint32_t seed) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y) {
        int level = int(NextRandom(seed) % 256);
        int step = 0;
        for (int x = 0; x < w; ++x) {
            if (NextRandom(seed) % 24 == 0)
                step = int(NextRandom(seed) % 3) - 1;
            if (x % 3 == 0)
                level = std::clamp(level + step, 0, 255);
            b.SetPixel(x, y, DepthGrey(level));
        }
    }
    return b;
}

struct TDepthPicture {
    const char* Name;
    Bitmap32 (*Make)(int w, int h, std::uint32_t seed);
};

const TDepthPicture kDepths[] = {
    {"rough", MakeRoughDepth},
    {"terraces", Terraces},
    {"cliff", Cliff},
    {"slopes", Slopes},
};

} // namespace

TEST(DepthShiftLiteral, MatchesTheStepByStepVersion) {
    const int widths[] = {1, 2, 5, 17, 64, 130};
    const int mirrors[] = {0, 1, 2, 3, 8, 25};
    const float deviations[] = {0.0f, 1.0f, 2.5f, 9.0f, 24.0f, 40.0f};
    const int h = 6;
    std::uint32_t seed = 5;
    for (const int w : widths)
        for (const TDepthPicture& picture : kDepths) {
            const Bitmap32 mono = PhotoWithHoles(w, h, ++seed);
            const Bitmap32 depth = picture.Make(w, h, ++seed);
            const TRect areas[] = {mono.BoundsRect(), TRect{w / 3, 1, 2 * w / 3 + 1, h - 1},
                                   TRect{w - 1, 0, w + 5, 2}};
            for (const int mirror : mirrors)
                for (const float deviation : deviations)
                    for (const TRect& area : areas) {
                        Bitmap32 refL, refR;
                        const TRect refResult =
                            LiteralDepthShift(mono, depth, refL, refR, area, deviation, mirror);
                        for (const int workers : {1, 3}) {
                            const std::string what =
                                std::string(picture.Name) + " width " + std::to_string(w) +
                                " mirror " + std::to_string(mirror) + " disparity " +
                                std::to_string(deviation) + " area " + std::to_string(area.Left) +
                                ".." + std::to_string(area.Right) + ", " + std::to_string(workers) +
                                " workers";
                            Bitmap32 l(w, h, 0xFF123456u), r(w, h, 0xFF123456u);
                            const TRect result = ProcessDepthShift(
                                mono, depth, l, r, area, deviation, mirror, PoolOf(workers));
                            ASSERT_EQ(result, refResult) << what;
                            for (int y = 0; y < h; ++y)
                                for (int x = 0; x < w; ++x) {
                                    ASSERT_EQ(l.Pixel(x, y), refL.Pixel(x, y))
                                        << what << ": left view at " << x << "," << y;
                                    ASSERT_EQ(r.Pixel(x, y), refR.Pixel(x, y))
                                        << what << ": right view at " << x << "," << y;
                                }
                        }
                    }
        }
}
