#pragma once

#include "base/Colour.h"

#include <vector>

// Average of the last Size values added (a ring). The edge fillers keep one for the depth found
// inside the mask edge and one for the depth outside it.
class TRunningAverage {
public:
    explicit TRunningAverage(int size = 3);

    void Clear();
    // Replaces the oldest value once the ring is full.
    void AddValue(int value);
    // FSum / FCount; 0 when empty.
    double GetAverage() const;
    // Opaque grey of the average rounded to an integer and cut to a byte.
    TColor32 GetAVAsColor() const;

    int Size() const { return FSize; }
    int Count() const { return FCount; }

private:
    int FSize;
    std::vector<int> FValues;
    int FIndex = 0;
    int FCount = 0;
    long long FSum = 0;
};
