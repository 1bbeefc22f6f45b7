#pragma once

#include "base/Bitmap32.h"

#include <benchmark/benchmark.h>

#include <cstdint>

// The benchmarks' standard image: 6000 x 4000 = 24 megapixels.
constexpr int kBenchWidth = 6000;
constexpr int kBenchHeight = 4000;

// A photo-like test image: smooth gradients with some texture, deterministic.
Bitmap32 MakeBenchPhoto(int width = kBenchWidth, int height = kBenchHeight);
// A depth map: opaque grey ramps and plateaus, deterministic.
Bitmap32 MakeBenchDepth(int width = kBenchWidth, int height = kBenchHeight);

// Reports megapixels per second for `pixels` pixels processed per iteration.
void SetMegapixelCounter(benchmark::State& state, double pixels);
