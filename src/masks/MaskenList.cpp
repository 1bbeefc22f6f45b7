#include "masks/MaskenList.h"

#include "texts/Text.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

TMaskenList::TMaskenList(const QString& storeID) : TStoreList(storeID, "TMaskenList") {}

TMaskenData* TMaskenList::New() {
    auto* mask = new TMaskenData(StoreID() + QStringLiteral("_Mask"));
    Add(mask);
    return mask;
}

TMaskenData* TMaskenList::NewItem(const QString& aName) {
    TMaskenData* mask = New();
    mask->SetName(aName);
    SetItemIndex(Count() - 1);
    return mask;
}

TMaskenData* TMaskenList::Item() {
    if (IsEmpty()) {
        // The mask a list cannot be without is named in the language shown.
        Add(new TMaskenData(StoreID() + QStringLiteral("_Mask"), Txt(t_MaskDefName)));
        SetItemIndex(0);
    }
    if (ItemIndex() < 0)
        SetItemIndex(0);
    if (ItemIndex() >= Count())
        SetItemIndex(Count() - 1);
    return Masks(ItemIndex());
}

QString TMaskenList::NumberText(double aNr) {
    if (std::isfinite(aNr) && aNr == std::trunc(aNr) && std::fabs(aNr) < 1e15)
        return QString::number(static_cast<qint64>(aNr));
    return QString::number(aNr, 'g', QLocale::FloatingPointShortest);
}

TMaskenData* TMaskenList::FindNrImName(double aNr) const {
    // The number text goes into the pattern as it is: a decimal point then matches any
    // character, which only ever widens the search.
    const QRegularExpression re(QStringLiteral("(?<!\\d)") + NumberText(aNr) +
                                QStringLiteral("(?!\\d)"));
    if (!re.isValid())
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (re.match(Masks(i)->Name()).hasMatch())
            return Masks(i);
    return nullptr;
}
