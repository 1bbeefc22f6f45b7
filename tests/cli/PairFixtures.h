/*
 * Builds small photo and depth pictures from a seed; Save and Load write and read them as files
 * and mark the test failed on error. SmallDepth is grey 20+seed in the left half and 200
 * elsewhere; e.g. w=5 gives columns 0 and 1 the first value.
 */
#pragma once

#include "files/PictureFile.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>

// Small pairs for the command-line tests, written to and read from real files.

inline Bitmap32 Load(const QString& file) {
    Bitmap32 b;
    EXPECT_TRUE(LoadPictureFile(b, file)) << file.toStdString();
    return b;
}

inline Bitmap32 SmallPhoto(int w, int h, int seed) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y,
                       Color32(std::uint8_t(x * 20 + seed), std::uint8_t(y * 30),
                               std::uint8_t(seed * 40)));
    return b;
}

inline Bitmap32 SmallDepth(int w, int h, int seed) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, DepthGrey(x < w / 2 ? 20 + seed : 200));
    return b;
}

inline void Save(const Bitmap32& b, const QString& file) {
    ASSERT_TRUE(SavePictureFile(b, file)) << file.toStdString();
}
