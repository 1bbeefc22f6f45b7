#pragma once

#include "base/Event.h"
#include "base/FloatPoint.h"
#include "model/StoreData.h"

// A mask: a named polygon set in depth-map pixels. The polygons enclose the covered area, where
// the depth tools do not write; the rest of the image is open. An empty set covers nothing.
//
// Persisted in its list's item section: after Name and EditLocked, "EdgeSoothing", then the
// polygon block under the stem "Data" (see base/PolygonBlock.h; only when there is a polygon).
class TMaskenData : public TStoreData {
public:
    explicit TMaskenData(const QString& storeID, const QString& name = QStringLiteral("Maske"));

    const TArrayOfArrayOfFloatPoint& Polys() const { return FPolys; }
    // Replaces the whole set and fires OnChange, even when the new set equals the old one.
    void SetPolys(const TArrayOfArrayOfFloatPoint& value);
    void SetPolys(TArrayOfArrayOfFloatPoint&& value);

    // Whether fills and brush strokes through this mask use its soft edge. Fires OnChange when
    // the value differs.
    bool FillEdgeSoothing() const { return FFillEdgeSoothing; }
    void SetFillEdgeSoothing(bool value);

    // Transient number other parts attach (the contour-line fill keeps a depth here): not
    // persisted, not copied by Assign.
    int Tag() const { return FTag; }
    void SetTag(int value) { FTag = value; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& e) { FOnChange = e; }

    // Base fields, and from another mask also FillEdgeSoothing and the polygons. No event.
    void Assign(const TStoreData* source) override;
    // Name defaults to "Maske " + (index + 1); EdgeSoothing to the current value; no pieces
    // give an empty set. Stores into the fields, fires nothing.
    void ReadFromIni(const TIniFile& ini, int index) override;
    void WriteToIni(TIniFile& ini, int index) override;

private:
    TNotifyEvent FOnChange;
    TArrayOfArrayOfFloatPoint FPolys;
    int FTag = 0;
    bool FFillEdgeSoothing = true;
};
