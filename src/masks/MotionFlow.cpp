#include "masks/MotionFlow.h"

#include "base/BandPool.h"
#include "base/Bitmap32.h"

#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

int TMotionFlow::ReductionFor(int width, int height) {
    const double megapixels = double(width) * double(height) / 1.0e6;
    return std::max(1, int(std::lround(std::sqrt(megapixels))));
}

void TMotionFlow::Reduce(const Bitmap32& frame, std::vector<std::uint8_t>& grey,
                         TBandPool& pool) const {
    const int k = FScale;
    const int w = FSmallW;
    const int area = k * k;
    grey.resize(std::size_t(w) * std::size_t(FSmallH));
    const bool done = pool.Run(FSmallH, [&](const TBand& band) {
        for (int y = band.Begin; y < band.End; ++y) {
            std::uint8_t* out = grey.data() + std::size_t(y) * std::size_t(w);
            for (int x = 0; x < w; ++x) {
                // Luma with the weights of ITU-R BT.601 in 256ths; the box mean of it.
                unsigned sum = 0;
                for (int r = 0; r < k; ++r) {
                    const TColor32* row = frame.Row(y * k + r) + x * k;
                    for (int c = 0; c < k; ++c) {
                        const TColor32 p = row[c];
                        sum += ((p >> 16) & 0xFFu) * 77u + ((p >> 8) & 0xFFu) * 150u +
                               (p & 0xFFu) * 29u;
                    }
                }
                out[x] = std::uint8_t((sum / unsigned(area) + 128u) >> 8);
            }
        }
    });
    if (!done)
        throw std::runtime_error("motion: " + pool.LastError());
}

void TMotionFlow::Compute(const Bitmap32& from, const Bitmap32& to, TBandPool& pool) {
    if (from.Width() != to.Width() || from.Height() != to.Height() || from.Width() <= 0 ||
        from.Height() <= 0)
        throw std::invalid_argument("the two frames differ in size or are empty");
    FWidth = from.Width();
    FHeight = from.Height();
    FScale = std::min({ReductionFor(FWidth, FHeight), FWidth, FHeight});
    FSmallW = FWidth / FScale;
    FSmallH = FHeight / FScale;
    Reduce(from, FFrom, pool);
    Reduce(to, FTo, pool);

    FFlow.assign(std::size_t(FSmallW) * std::size_t(FSmallH) * 2, 0.0f);
    const cv::Mat a(FSmallH, FSmallW, CV_8UC1, FFrom.data());
    const cv::Mat b(FSmallH, FSmallW, CV_8UC1, FTo.data());
    // The estimator writes into our buffer: a matrix of its size and type is not reallocated.
    cv::Mat flow(FSmallH, FSmallW, CV_32FC2, FFlow.data());
    // Frames smaller than its coarsest patch have nothing to estimate from: they do not move.
    if (FSmallW < 16 || FSmallH < 16)
        return;
    // The medium setting works down to full size: a thin leaf moving over its background keeps
    // its own motion (the fast one stops at half size and drags the leaf along with the
    // background by a pixel and more), at twice the time, still within the carry's budget.
    cv::Ptr<cv::DISOpticalFlow> dis = cv::DISOpticalFlow::create(cv::DISOpticalFlow::PRESET_MEDIUM);
    dis->calc(a, b, flow);
    if (flow.data != reinterpret_cast<uchar*>(FFlow.data()))
        throw std::logic_error("the flow estimator did not write into the flow buffer");
}

TFloatPoint TMotionFlow::Displacement(TFloatPoint at) const {
    // A place that is no number (a damaged file's) has no motion to follow.
    if (FFlow.empty() || !std::isfinite(at.X) || !std::isfinite(at.Y))
        return {};
    // Clamped while still a float: a place far outside must not overflow the conversion.
    const int cx = int(std::clamp(std::floor(at.X / float(FScale)), 0.0f, float(FSmallW - 1)));
    const int cy = int(std::clamp(std::floor(at.Y / float(FScale)), 0.0f, float(FSmallH - 1)));
    constexpr int side = 2 * kWindowRadius + 1;
    std::array<float, side * side> us{};
    std::array<float, side * side> vs{};
    int n = 0;
    for (int y = std::max(0, cy - kWindowRadius); y <= std::min(FSmallH - 1, cy + kWindowRadius);
         ++y)
        for (int x = std::max(0, cx - kWindowRadius);
             x <= std::min(FSmallW - 1, cx + kWindowRadius); ++x) {
            const float* f = FFlow.data() + (std::size_t(y) * std::size_t(FSmallW) + x) * 2;
            us[std::size_t(n)] = f[0];
            vs[std::size_t(n)] = f[1];
            ++n;
        }
    const auto median = [n](std::array<float, side * side>& values) {
        const auto mid = values.begin() + n / 2;
        std::nth_element(values.begin(), mid, values.begin() + n);
        return *mid;
    };
    return {median(us) * float(FScale), median(vs) * float(FScale)};
}
