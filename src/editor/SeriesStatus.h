#pragma once

#include <QString>

class TDirectoryMonitor;

// What the status bar says about the pair's place in its series: why the next or previous pair
// cannot be opened. Next and previous pair work while the mono folder lists at least as many
// pictures as the depth-map folder and both files of the open pair stand at the same position;
// with fewer pictures than depth maps (a copy of a depth map saved among them, a picture
// removed) both are off, and the counts tell why.
class TSeriesStatus {
public:
    TSeriesStatus(const TDirectoryMonitor& mono, const TDirectoryMonitor& tmap);

    // Whether the pair delta positions away can be opened (+1 next, -1 previous).
    bool CanStep(int delta) const;
    // "5 Bilder, 6 Tiefenmaps: ..." while the counts switch both directions off, else empty.
    QString Note() const;
    // Why a step of delta cannot be taken: the counts, or the first or last picture of the
    // series. Empty when it can be taken, or when a pair is not open in its folders.
    QString StepRefusal(int delta) const;

private:
    int FPictures, FDepthMaps, FMonoIndex, FDepthIndex;
};
