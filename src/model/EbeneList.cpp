/*
 * Creates, finds and solves again the planes of a list; lookups return nullptr or -1 instead of
 * failing.
 */
#include "model/EbeneList.h"

#include "texts/Text.h"

TEbeneList::TEbeneList(const QString& storeID) : TStoreList(storeID, "TEbeneList") {}

TEbeneData* TEbeneList::New() {
    auto* plane = new TEbeneData(StoreID() + QStringLiteral("_Ebene"));
    // Added before naming so Count already includes the new plane: the first plane is numbered 1.
    Add(plane);
    plane->SetName(Txt(t_EbeneDefName) + u' ' + QString::number(Count()));
    plane->SetChanged(false); // named, not edited: nobody listens yet
    return plane;
}

TEbeneData* TEbeneList::GetEbeneData(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return static_cast<TEbeneData*>(Items(index));
}

int TEbeneList::IndexOfEbeneID(const QString& ebeneID) const {
    for (int i = 0; i < Count(); ++i)
        if (GetEbeneData(i)->EbeneID() == ebeneID)
            return i;
    return -1;
}

TEbeneData* TEbeneList::GetEbeneDataS(const QString& ebeneID) const {
    // IndexOfEbeneID's -1 lies outside the list, so GetEbeneData turns it into nullptr.
    return GetEbeneData(IndexOfEbeneID(ebeneID));
}

void TEbeneList::HandlerNewTiefe(TObject*, TMessPunkt, int) {
    for (int i = 0; i < Count(); ++i)
        GetEbeneData(i)->UpdateEbene();
}
