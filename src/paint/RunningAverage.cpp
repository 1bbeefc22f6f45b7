/*
 * Averages the last FSize ints through a ring and a running sum, so GetAverage needs no pass over
 * the values.
 */
#include "paint/RunningAverage.h"

#include "base/Rounding.h"

#include <algorithm>

TRunningAverage::TRunningAverage(int size)
    : FSize(size < 1 ? 1 : size), FValues(std::size_t(FSize), 0) {}

void TRunningAverage::Clear() {
    std::fill(FValues.begin(), FValues.end(), 0);
    FIndex = 0;
    FCount = 0;
    FSum = 0;
}

void TRunningAverage::AddValue(int value) {
    // Slots start at 0, so subtracting the overwritten slot is right even before the ring is full.
    FSum = FSum - FValues[std::size_t(FIndex)] + value;
    FValues[std::size_t(FIndex)] = value;
    FIndex = (FIndex + 1) % FSize;
    if (FCount < FSize)
        ++FCount;
}

double TRunningAverage::GetAverage() const {
    return FCount == 0 ? 0.0 : double(FSum) / double(FCount);
}

TColor32 TRunningAverage::GetAVAsColor() const {
    const int v = Round(GetAverage()) & 0xFF;
    return 0xFF000000u + TColor32(v) * 0x010101u;
}
