#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A rectangle of a depth map kept compactly and restored bit-exactly.
//
// Every pixel is split into four byte planes: red (the depth), alpha xor FF, green minus red and
// blue minus red. On an opaque grey depth map only the red plane is non-zero, so a crop costs at
// most one byte per pixel; the other planes are kept only where some pixel is not opaque grey,
// which keeps any pixel exact. Each plane is run-length packed by rows (depth maps are mostly
// plateaus and gentle slopes) and kept raw where packing would not make it smaller.
//
// Row bands are stored and restored on the band pool; the result does not depend on the number
// of workers. Call from one thread at a time (the UI thread).
class TDepthCrop {
public:
    TDepthCrop() = default;
    TDepthCrop(const TDepthCrop& other);
    TDepthCrop& operator=(const TDepthCrop& other);
    TDepthCrop(TDepthCrop&&) noexcept = default;
    TDepthCrop& operator=(TDepthCrop&&) noexcept = default;
    ~TDepthCrop() = default;

    void Clear();
    bool IsEmpty() const { return FWidth <= 0 || FHeight <= 0; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Bytes of pixel data held.
    std::size_t ByteSize() const;

    // Keeps rectangle r of src, clipped to src.
    void Store(const Bitmap32& src, const TRect& r, TBandPool& pool = TBandPool::Shared());

    // Writes the crop into dst with its top-left corner at (x, y), clipped to dst.
    void Restore(Bitmap32& dst, int x, int y, TBandPool& pool = TBandPool::Shared()) const;

    static constexpr int kPlanes = 4;

private:
    enum TPlaneMode : std::uint8_t { pm_Zero, pm_Raw, pm_Packed };
    struct TPlane {
        TPlaneMode Mode = pm_Zero;
        std::size_t Offset = 0;
        std::size_t Size = 0;
    };
    struct TFreeDeleter {
        void operator()(std::uint8_t* p) const;
    };
    using TBytes = std::unique_ptr<std::uint8_t[], TFreeDeleter>;
    struct TChunk {
        int Top = 0; // rows [Top, Bottom) of the crop
        int Bottom = 0;
        std::array<TPlane, kPlanes> Planes{};
        TBytes Data;
        std::size_t DataSize = 0;
    };

    static void StoreChunk(TChunk& chunk, const Bitmap32& src, int left, int top, int width);
    static void RestoreRedChunk(const TChunk& chunk, Bitmap32& dst, int width, int x, int y);
    static void RestoreChunk(const TChunk& chunk, Bitmap32& dst, int width, int x, int y);

    int FWidth = 0;
    int FHeight = 0;
    std::vector<TChunk> FChunks;
};
