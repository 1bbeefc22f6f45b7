#pragma once

#include "base/Event.h"
#include "masks/MaskenData.h"

#include <QStringList>

#include <utility>
#include <vector>

// What the mask participant keeps per history entry: a copy of the mask that was current and
// the object IDs of all masks in list order; for a change of every mask at once (the masks
// carried along the motion to the next frame) also every mask's polygons.
class TDatenObjectHistEntryMaske : public TObject {
public:
    TDatenObjectHistEntryMaske();

    TMaskenData& MaskenData() { return FMaskenData; }
    const TMaskenData& MaskenData() const { return FMaskenData; }
    QStringList& ObjIDs() { return FObjIDs; }
    const QStringList& ObjIDs() const { return FObjIDs; }
    // Object ID and polygons of every mask; empty for an entry of a one-mask change.
    using TAllPolys = std::vector<std::pair<QString, TArrayOfArrayOfFloatPoint>>;
    TAllPolys& AllPolys() { return FAllPolys; }
    const TAllPolys& AllPolys() const { return FAllPolys; }

    void Assign(const TDatenObjectHistEntryMaske& Source);

private:
    TMaskenData FMaskenData;
    QStringList FObjIDs;
    TAllPolys FAllPolys;
};
