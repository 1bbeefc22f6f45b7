#include "views/PairViews.h"

#include "views/DepthShift.h"
#include "views/PreviewMaker.h"
#include "views/Topomap.h"

void RenderPairViews(const Bitmap32& mono, const Bitmap32& depth, bool withViews, int topoLines,
                     TPairViews& out, TBandPool& pool) {
    TPreviewMaker maker({}, pool);
    maker.SetBitmaps(&mono, &depth, &out.Anaglyph);
    maker.GenerateStereoscopicImages();
    // The maker empties its views after each update; the same shift gives them again.
    out.Left.Delete();
    out.Right.Delete();
    if (withViews)
        ProcessDepthShift(mono, depth, out.Left, out.Right, depth.BoundsRect(),
                          float(mono.Width() * kPreviewDisparity), kPreviewSpiegelBreite, pool);
    out.Topo.Delete();
    if (topoLines > 0) {
        out.Topo.SetSize(depth.Width(), depth.Height(), 0);
        ProcessTopmap(depth, out.Topo, TopoDivisor(topoLines), depth.BoundsRect(), pool);
    }
}

bool TopoLinesFromText(const QString& text, int& lines, QString& error) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < kTopoLinesMin || value > kTopoLinesMax) {
        error = QStringLiteral("--lines takes %1 to %2, not \"%3\"")
                    .arg(kTopoLinesMin)
                    .arg(kTopoLinesMax)
                    .arg(text);
        return false;
    }
    lines = value;
    return true;
}
