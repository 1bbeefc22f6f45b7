#include "views/Topomap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

TColor32 ComputeLevelColor(int depth) {
    // Hue from HSV with saturation and value 1; the hue is kept in single precision.
    const float h = float(double((depth + 193) % 255) / 255.0);
    const double h6 = double(h) * 6.0;
    const int i = int(std::floor(h6));
    const double t = h6 - i;
    const auto up = std::uint8_t(Round(255.0 * t));
    const auto down = std::uint8_t(Round(255.0 * (1.0 - t)));
    switch (i) {
    case 0:
        return Color32(255, up, 0);
    case 1:
        return Color32(down, 255, 0);
    case 2:
        return Color32(0, 255, up);
    case 3:
        return Color32(0, down, 255);
    case 4:
        return Color32(up, 0, 255);
    default:
        return Color32(255, 0, down);
    }
}

const std::array<TColor32, 256>& LevelColors() {
    static const std::array<TColor32, 256> colours = [] {
        std::array<TColor32, 256> c{};
        for (int d = 0; d < 256; ++d)
            c[std::size_t(d)] = ComputeLevelColor(d);
        return c;
    }();
    return colours;
}

inline int DepthAt(const TColor32* row, int x) {
    return int((row[x] >> 16) & 0xFF);
}

// Row buffers of line colours are indexed x - Left + kPad, with kPad zero entries on both sides
// standing for the columns outside the area.
constexpr int kPad = 2;

struct TTopoJob {
    const Bitmap32* Depth = nullptr;
    Bitmap32* Topo = nullptr;
    TRect Area;
    bool Level[256] = {};
    const TColor32* Colours = nullptr;

    // The colour of every line pixel of row y (0 for others and for rows outside the area).
    void LineRow(int y, TColor32* buf) const {
        const int n = Area.Width();
        if (y < Area.Top || y >= Area.Bottom) {
            std::fill(buf, buf + n + 2 * kPad, TColor32(0));
            return;
        }
        const TColor32* up = Depth->Row(y - 1);
        const TColor32* row = Depth->Row(y);
        const TColor32* down = Depth->Row(y + 1);
        TColor32* out = buf + kPad - Area.Left;
        for (int x = Area.Left; x < Area.Right; ++x) {
            TColor32 c = 0;
            if (Level[DepthAt(row, x - 1)]) {
                const int d = DepthAt(row, x);
                if (DepthAt(up, x - 1) < d || DepthAt(up, x) < d || DepthAt(up, x + 1) < d ||
                    DepthAt(row, x - 1) < d || DepthAt(row, x + 1) < d ||
                    DepthAt(down, x - 1) < d || DepthAt(down, x) < d || DepthAt(down, x + 1) < d)
                    c = Colours[d];
            }
            out[x] = c;
        }
    }

    // A ring row just above or below the area, painted by the line pixels of the area row next
    // to it: the last of (x + 1), x, (x - 1) in scan order wins; nothing leaves it unchanged.
    void RingRow(int y, const TColor32* lines) const {
        TColor32* out = Topo->Row(y);
        for (int x = Area.Left - 1; x <= Area.Right; ++x) {
            const int i = x - Area.Left + kPad;
            TColor32 c = lines[i + 1];
            if (!c)
                c = lines[i];
            if (!c)
                c = lines[i - 1];
            if (c)
                out[x] = c;
        }
    }

    void Band(int top, int bottom) const {
        const int n = Area.Width();
        const std::size_t stride = std::size_t(n + 2 * kPad);
        std::vector<TColor32> buffers(3 * stride, 0);
        TColor32* prev = buffers.data();
        TColor32* cur = prev + stride;
        TColor32* next = cur + stride;
        LineRow(top - 1, prev);
        LineRow(top, cur);
        for (int y = top; y < bottom; ++y) {
            LineRow(y + 1, next);
            TColor32* out = Topo->Row(y) + Area.Left;
            // From the last to the first in scan order, so that the first line pixel wins;
            // written without branches so that the compiler can vectorise it.
            for (int i = kPad; i < n + kPad; ++i) {
                TColor32 c = cur[i];
                c = cur[i + 1] ? cur[i + 1] : c;
                c = next[i - 1] ? next[i - 1] : c;
                c = next[i] ? next[i] : c;
                c = next[i + 1] ? next[i + 1] : c;
                out[i - kPad] = c;
            }
            // Ring columns: the line pixels of the first and the last area column cover them.
            const int first = kPad;
            const int last = n + kPad - 1;
            TColor32 c = next[first] ? next[first] : (cur[first] ? cur[first] : prev[first]);
            if (c)
                Topo->Row(y)[Area.Left - 1] = c;
            c = next[last] ? next[last] : (cur[last] ? cur[last] : prev[last]);
            if (c)
                Topo->Row(y)[Area.Right] = c;
            if (y == Area.Top)
                RingRow(y - 1, cur);
            if (y == Area.Bottom - 1)
                RingRow(y + 1, cur);
            std::swap(prev, cur);
            std::swap(cur, next);
        }
    }
};

} // namespace

TColor32 LevelColor(int depth) {
    return LevelColors()[std::size_t(depth & 0xFF)];
}

int TopoDivisor(int lines) {
    return std::max(1, Round(255.0 / double(std::max(1, lines))));
}

TRect ProcessTopmap(const Bitmap32& depth, Bitmap32& topo, int divisor, const TRect& bereich,
                    TBandPool& pool) {
    const TRect bounds = IntersectRect(depth.BoundsRect(), topo.BoundsRect());
    const TRect inner{bounds.Left + 1, bounds.Top + 1, bounds.Right - 1, bounds.Bottom - 1};
    const TRect area = IntersectRect(bereich, inner);
    if (area.IsEmpty())
        return TRect{};

    TTopoJob job;
    job.Depth = &depth;
    job.Topo = &topo;
    job.Area = area;
    job.Colours = LevelColors().data();
    divisor = std::max(1, divisor);
    for (int d = 0; d < 256; ++d)
        job.Level[d] = d % divisor == 0;

    const bool ok = pool.Run(area.Height(), [&](const TBand& band) {
        job.Band(area.Top + band.Begin, area.Top + band.End);
    });
    if (!ok)
        throw std::runtime_error("topographic map: " + pool.LastError());
    const TRect changed = InflateRect(area, 1, 1);
    topo.Changed(changed);
    return changed;
}

void MakeTopmap(const Bitmap32& depth, Bitmap32& topo, int divisor, TBandPool& pool) {
    const int w = depth.Width(), h = depth.Height();
    if (w < 3 || h < 3) {
        topo.SetSize(w, h, 0);
        return;
    }
    topo.SetSizeUninitialized(w, h);
    topo.FillRect(TRect{0, 0, w, 1}, 0);
    topo.FillRect(TRect{0, h - 1, w, h}, 0);
    topo.FillRect(TRect{0, 1, 1, h - 1}, 0);
    topo.FillRect(TRect{w - 1, 1, w, h - 1}, 0);
    ProcessTopmap(depth, topo, divisor, depth.BoundsRect(), pool);
}

void DrawTopoLegend(Bitmap32& legend, int divisor) {
    legend.SetSize(kTopoLegendWidth, kTopoLegendHeight, 0);
    divisor = std::max(1, divisor);
    for (int i = 0; i < 256; i += divisor)
        if (2 * i < kTopoLegendHeight)
            legend.FillRect(TRect{1, 2 * i, kTopoLegendWidth, 2 * i + 1}, LevelColor(i));
    legend.Changed();
}
