/*
 * Builds the deterministic test images and the megapixel-rate counter shared by all benchmarks.
 * Both images depend only on their size, so every run measures the same pixels.
 */
#include "BenchUtil.h"

#include <cmath>

Bitmap32 MakeBenchPhoto(int width, int height) {
    Bitmap32 bmp(width, height);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        TColor32* row = bmp.Row(y);
        for (int x = 0; x < width; ++x) {
            // A fixed-seed linear congruential step: the same noise on every run.
            seed = seed * 1664525u + 1013904223u;
            // The top four bits give noise from 0 to 15.
            const int noise = int(seed >> 28);
            // A horizontal ramp, e.g. x = 3000 of 6000 gives 127 before noise; the mask wraps any
            // overflow.
            const int r = (x * 255 / width + noise) & 0xFF;
            const int g = (y * 255 / height + noise) & 0xFF;
            // Diagonal stripes 16 pixels wide alternate blue between 60 and 200.
            const int b = ((x + y) / 16 % 2 ? 200 : 60) + noise;
            row[x] = Color32(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b & 0xFF));
        }
    }
    return bmp;
}

Bitmap32 MakeBenchDepth(int width, int height) {
    Bitmap32 bmp(width, height);
    for (int y = 0; y < height; ++y) {
        TColor32* row = bmp.Row(y);
        for (int x = 0; x < width; ++x) {
            // Ranges from 28 to 228 around 128.
            const double d = 128 + 100 * std::sin(x * 0.002) * std::cos(y * 0.003);
            const int plateau = ((x / 500) + (y / 500)) % 3 == 0 ? 40 : 0;
            // A plateau can push the value up to 268, so it is capped at 255.
            row[x] = DepthGrey(int(d) + plateau > 255 ? 255 : int(d) + plateau);
        }
    }
    return bmp;
}

void SetMegapixelCounter(benchmark::State& state, double pixels) {
    // kIsRate divides the total pixels by elapsed time, giving megapixels per second.
    state.counters["MP/s"] =
        benchmark::Counter(pixels * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}
