/*
 * Gives every stored object its identities, its change flag with update brackets, and the two base
 * INI keys. The constructor fixes StoreID and always draws a fresh ObjID. Setters go through
 * SetChanged, which notes any change made inside a bracket in FinUpdateChanged but fires OnChanged
 * only outside brackets. The outermost EndUpdate then hands that note to DoUpdateChanged.
 * ReadFromIni and WriteToIni handle only Name and EditLocked, in the section SectionName(index).
 */
#include "model/StoreData.h"

#include "base/Guid.h"
#include "base/IniFile.h"

// When NewGuidText gives an empty text, the fallback always puts className first, even when
// withClassName is false, so the identity is never a bare number.
QString TStoreData::MakeIdentity(const char* className, bool withClassName) {
    const QString guid = NewGuidText();
    if (guid.isEmpty())
        return QString::fromLatin1(className) + QString::number(RandomIdentityNumber());
    return withClassName ? QString::fromLatin1(className) + guid : guid;
}

TStoreData::TStoreData(const QString& storeID, const char* className)
    : FStoreID(storeID), FClassName(className) {
    // Only an empty storeID is replaced. ObjID is always new, so two objects built with the same
    // storeID still differ in ObjID.
    if (FStoreID.isEmpty())
        FStoreID = MakeIdentity(FClassName, true);
    NewObjID();
}

TStoreData::~TStoreData() = default;

void TStoreData::NewObjID() {
    FObjID = MakeIdentity(FClassName, false);
}

void TStoreData::SetName(const QString& value) {
    if (value == FName)
        return;
    FName = value;
    SetChanged(true);
}

void TStoreData::SetChanged(bool value) {
    // The note inside a bracket only ever becomes true here. A true is kept even when the flag was
    // already true and no event fires, and only the outermost BeginUpdate resets it.
    FinUpdateChanged = FinUpdateChanged || value;
    if (value == FChanged)
        return;
    FChanged = value;
    if (FUpdateCount == 0 && FOnChanged)
        FOnChanged(this);
}

void TStoreData::SetEditLocked(bool value) {
    if (value == FEditLocked)
        return;
    FEditLocked = value;
    SetChanged(true);
    // Listeners are told after SetChanged, so they already see Changed() as true.
    FOnEditLockedList.Notify(this);
}

void TStoreData::BeginUpdate() {
    if (FUpdateCount == 0)
        FinUpdateChanged = false;
    ++FUpdateCount;
}

void TStoreData::EndUpdate() {
    const int before = FUpdateCount;
    --FUpdateCount;
    // The test uses the count from before the decrement, so only the call that closes the
    // outermost bracket reports. Example: Begin, Begin, End (2 to 1, nothing), End (1 to 0,
    // DoUpdateChanged).
    if (before == 1)
        DoUpdateChanged();
}

void TStoreData::DoUpdateChanged() {
    if (FinUpdateChanged && FOnUpdateChanged)
        FOnUpdateChanged(this);
}

void TStoreData::FireDataChanged() {
    if (FOnDataChanged && FUpdateCount == 0)
        FOnDataChanged(this);
}

QString TStoreData::SectionName(int index) const {
    return FStoreID + u'_' + QString::number(index);
}

void TStoreData::Assign(const TStoreData* source) {
    if (!source)
        return;
    FStoreID = source->FStoreID;
    FName = source->FName;
    FEditLocked = source->FEditLocked;
    // ObjID is copied too, so the target takes the source's identity. No SetChanged call is made,
    // so no event fires.
    FObjID = source->FObjID;
}

void TStoreData::ReadFromIni(const TIniFile& ini, int index) {
    const QString section = SectionName(index);
    FName = ini.ReadString(section, QStringLiteral("Name"), FName);
    FEditLocked = ini.ReadBool(section, QStringLiteral("EditLocked"), FEditLocked);
}

void TStoreData::WriteToIni(TIniFile& ini, int index) {
    const QString section = SectionName(index);
    ini.WriteQuoted(section, QStringLiteral("Name"), FName);
    ini.WriteBool(section, QStringLiteral("EditLocked"), FEditLocked);
}
