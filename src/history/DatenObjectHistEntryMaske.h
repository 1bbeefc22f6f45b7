#pragma once

#include "base/Event.h"
#include "masks/MaskenData.h"

#include <QStringList>

// What the mask participant keeps per history entry: a copy of the mask that was current and
// the object IDs of all masks in list order.
class TDatenObjectHistEntryMaske : public TObject {
public:
    TDatenObjectHistEntryMaske();

    TMaskenData& MaskenData() { return FMaskenData; }
    const TMaskenData& MaskenData() const { return FMaskenData; }
    QStringList& ObjIDs() { return FObjIDs; }
    const QStringList& ObjIDs() const { return FObjIDs; }

    void Assign(const TDatenObjectHistEntryMaske& Source);

private:
    TMaskenData FMaskenData;
    QStringList FObjIDs;
};
