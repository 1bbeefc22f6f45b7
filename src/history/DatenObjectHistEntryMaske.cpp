/*
 * Holds one mask history entry; Assign copies the mask, the object IDs and the all-mask polygons,
 * and ignores self-assignment.
 */
#include "history/DatenObjectHistEntryMaske.h"

TDatenObjectHistEntryMaske::TDatenObjectHistEntryMaske()
    : FMaskenData(QStringLiteral("Masken_Mask")) {}

void TDatenObjectHistEntryMaske::Assign(const TDatenObjectHistEntryMaske& Source) {
    if (this == &Source)
        return;
    FMaskenData.Assign(&Source.FMaskenData);
    FObjIDs = Source.FObjIDs;
    FAllPolys = Source.FAllPolys;
}
