/*
 * Derives the images a pair gives right after opening: anaglyph modes come from a preview maker,
 * and other picture modes come from a depth shift followed by ProcessStereoView. The views and a
 * topographic map are made on request. The file also holds a short wrapper and a command-line
 * parser for the line count.
 */
#include "views/PairViews.h"

#include "views/DepthShift.h"
#include "views/PreviewMaker.h"
#include "views/StereoView.h"
#include "views/Topomap.h"

void RenderPairViews(const Bitmap32& mono, const Bitmap32& depth, const TPairViewsRequest& request,
                     TPairViews& out, TBandPool& pool) {
    const bool picture = request.Mode != stm_Wiggle;
    // Colour modes come straight from the preview maker; the other pictures from its views.
    out.Anaglyph.Delete();
    if (picture && IsAnaglyphMode(request.Mode)) {
        TPreviewMaker maker({}, pool);
        maker.SetStereoMode(request.Mode);
        maker.SetBitmaps(&mono, &depth, &out.Anaglyph);
        maker.GenerateStereoscopicImages();
    }
    // The maker empties its views after each update; the same shift gives them again.
    out.Left.Delete();
    out.Right.Delete();
    const bool viewPicture = picture && !IsAnaglyphMode(request.Mode);
    // The views are shifted when asked for or when a non-anaglyph picture needs them.
    if (request.Views || viewPicture) {
        // Disparity is 3 % of the width: for a mono image 1000 wide, maxDeviation is 30.
        ProcessDepthShift(mono, depth, out.Left, out.Right, depth.BoundsRect(),
                          float(mono.Width() * kPreviewDisparity), kPreviewSpiegelBreite, pool);
        if (viewPicture)
            ProcessStereoView(request.Mode, request.HalfWidth, out.Left, out.Right, out.Anaglyph,
                              out.Left.BoundsRect(), pool);
        // Views made only for the picture are dropped again.
        if (!request.Views) {
            out.Left.Delete();
            out.Right.Delete();
        }
    }
    out.Topo.Delete();
    if (request.TopoLines > 0) {
        // Sized with 0 so the map is drawn over transparent.
        out.Topo.SetSize(depth.Width(), depth.Height(), 0);
        ProcessTopmap(depth, out.Topo, TopoDivisor(request.TopoLines), depth.BoundsRect(), pool);
    }
}

void RenderPairViews(const Bitmap32& mono, const Bitmap32& depth, bool withViews, int topoLines,
                     TPairViews& out, TBandPool& pool) {
    TPairViewsRequest request;
    request.Views = withViews;
    request.TopoLines = topoLines;
    RenderPairViews(mono, depth, request, out, pool);
}

bool TopoLinesFromText(const QString& text, int& lines, QString& error) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // Also fails on text that is not a whole integer; `lines` is left untouched.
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
