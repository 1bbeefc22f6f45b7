/*
 * Builds the fixed list of eight points, lets each point read its own section, and drives
 * undo/redo: RestoreHist copies a saved list point by point, then reports the change unless a
 * BeginHistUpdate bracket is open.
 */
#include "model/MesspunktList.h"

#include <atomic>

namespace {
std::atomic<int> NextMesspunkListID{0}; // the first list of a run is TMesspunktList_00000000
}

TMesspunktList::TMesspunktList(const QString& storeID)
    : TStoreList(storeID, "TMesspunktList"), FMesspunkList_ID(NextMesspunkListID++) {
    for (int i = 0; i < MessPunktCount; ++i)
        Add(new TMesspunktData(StoreID(), TMessPunkt(i)));
    // Enabled is already the default; making point 1 visible is the real change.
    Messpunkt(tmp_MP1)->SetVisible(true);
    Messpunkt(tmp_MP1)->SetEnabled(true);
}

TMesspunktData* TMesspunktList::GetMesspunkt(int index) const {
    return static_cast<TMesspunktData*>(Items(index));
}

TMesspunktData* TMesspunktList::Messpunkt(TMessPunkt index) const {
    return GetMesspunkt(int(index));
}

void TMesspunktList::Assign(const TStoreList* source) {
    TStoreList::Assign(source);
    const auto* src = dynamic_cast<const TMesspunktList*>(source);
    if (!src)
        return;
    for (int i = 0; i < Count() && i < src->Count(); ++i)
        GetMesspunkt(i)->Assign(src->GetMesspunkt(i));
}

void TMesspunktList::ReadFromIni(const TIniFile& ini) {
    for (int i = 0; i < Count(); ++i)
        GetMesspunkt(i)->ReadFromIni(ini, i);
}

void TMesspunktList::SetEnabled(bool value) {
    for (int i = 0; i < Count(); ++i)
        GetMesspunkt(i)->SetEnabled(value);
}

QString TMesspunktList::HistKey() const {
    // Example: ID 26 gives "TMesspunktList_0000001A".
    return QStringLiteral("TMesspunktList_") +
           QStringLiteral("%1").arg(uint(FMesspunkList_ID), 8, 16, QLatin1Char('0')).toUpper();
}

void TMesspunktList::ChangeDataUnlessUpdating() {
    // A count at or below zero means no bracket is open.
    if (FUpdateHistCount <= 0 && FOnChangeData)
        FOnChangeData(this);
}

void TMesspunktList::EndHistUpdate() {
    --FUpdateHistCount;
    ChangeDataUnlessUpdating();
}

void TMesspunktList::RestoreHist(const TMesspunktList& saved) {
    Assign(&saved);
    ChangeDataUnlessUpdating();
}
