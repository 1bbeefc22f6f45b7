/*
 * Takes a snapshot of the mono and depth folder listings and their current indices. From that it
 * answers whether a step by delta is allowed, and which status text explains a refusal or an
 * uneven count.
 */
#include "editor/SeriesStatus.h"

#include "files/DirectoryMonitor.h"
#include "texts/Text.h"

TSeriesStatus::TSeriesStatus(const TDirectoryMonitor& mono, const TDirectoryMonitor& tmap)
    : FPictures(int(mono.FileNameList().size())), FDepthMaps(int(tmap.FileNameList().size())),
      FMonoIndex(mono.FileNameListIdx()), FDepthIndex(tmap.FileNameListIdx()) {}

bool TSeriesStatus::CanStep(int delta) const {
    const int target = FDepthIndex + delta;
    // A step needs at least as many pictures as depth maps and both lists at the same index. For
    // example, at index 4 of 5 depth maps, -1 is allowed but +1 is not.
    return FPictures >= FDepthMaps && FDepthIndex == FMonoIndex && target >= 0 &&
           target < FDepthMaps;
}

QString TSeriesStatus::Note() const {
    if (FDepthIndex < 0 || FPictures >= FDepthMaps)
        return QString();
    return FormatText(t_StatusSeriesCounts,
                      {QString::number(FPictures), QString::number(FDepthMaps)});
}

QString TSeriesStatus::StepRefusal(int delta) const {
    // No text for a zero step, an allowed step, or a depth index below 0.
    if (delta == 0 || CanStep(delta) || FDepthIndex < 0)
        return QString();
    if (FPictures < FDepthMaps)
        return Note();
    // When the two indices differ, the step is refused without a text.
    if (FDepthIndex != FMonoIndex)
        return QString();
    return Txt(delta > 0 ? t_StatusSeriesLast : t_StatusSeriesFirst);
}
