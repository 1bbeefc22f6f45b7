#pragma once

#include "base/Event.h"
#include "model/NotifyEventList.h"

#include <QString>

class TIniFile;

// Base of every persisted, named object the user edits (planes, tool presets, measurement
// points, brush and mask-tool settings, masks).
//
// Identities: StoreID is the stem of the INI section (shared by all items of one list), ObjID
// names this object across undo/redo and files. Change flags: SetChanged fires OnChanged when
// the flag flips, except inside BeginUpdate/EndUpdate brackets; the outermost EndUpdate then
// fires OnUpdateChanged once if anything was marked changed inside. Subclasses persist their
// own keys after the base keys Name and EditLocked, in the section SectionName(index).
//
// User-interface thread only.
class TStoreData : public TObject {
public:
    // An empty storeID gets a unique one (class name + braced GUID). className names the
    // concrete class for identities made when no GUID can be had.
    explicit TStoreData(const QString& storeID, const char* className = "TStoreData");
    ~TStoreData() override;
    TStoreData(const TStoreData&) = delete;
    TStoreData& operator=(const TStoreData&) = delete;

    const char* ClassName() const { return FClassName; }
    const QString& StoreID() const { return FStoreID; }
    const QString& ObjID() const { return FObjID; }
    // Sets the object identity without any event (history restore).
    void SetObjID(const QString& value) { FObjID = value; }
    // A fresh braced GUID as ObjID.
    void NewObjID();

    const QString& Name() const { return FName; }
    // Stores a different text (exact comparison) and marks the object changed.
    virtual void SetName(const QString& value);

    bool Changed() const { return FChanged; }
    virtual void SetChanged(bool value);

    bool EditLocked() const { return FEditLocked; }
    // Stores a different value, marks the object changed, then tells OnEditLockedList.
    void SetEditLocked(bool value);
    TNotifyEventList& OnEditLockedList() { return FOnEditLockedList; }

    const TNotifyEvent& OnChanged() const { return FOnChanged; }
    void SetOnChanged(const TNotifyEvent& e) { FOnChanged = e; }
    const TNotifyEvent& OnDataChanged() const { return FOnDataChanged; }
    void SetOnDataChanged(const TNotifyEvent& e) { FOnDataChanged = e; }
    const TNotifyEvent& OnUpdateChanged() const { return FOnUpdateChanged; }
    void SetOnUpdateChanged(const TNotifyEvent& e) { FOnUpdateChanged = e; }

    void BeginUpdate();
    // Unbalanced calls are not guarded against (as callers always pair them).
    void EndUpdate();
    bool IsNotInUpdate() const { return FUpdateCount == 0; }

    // StoreID + "_" + index.
    QString SectionName(int index) const;

    // Copies StoreID, Name, EditLocked and ObjID without events; nullptr is ignored.
    // Subclasses call this first and then copy their own fields from a source of their class.
    virtual void Assign(const TStoreData* source);
    // The keys Name and EditLocked of section SectionName(index); missing keys keep the
    // current values.
    virtual void ReadFromIni(const TIniFile& ini, int index);
    virtual void WriteToIni(TIniFile& ini, int index);

    // A braced GUID text ({8-4-4-4-12}); when no GUID can be had, className followed by a random
    // number in 0 .. 2147483646. withClassName puts className before the GUID as well.
    static QString MakeIdentity(const char* className, bool withClassName);

protected:
    virtual void DoUpdateChanged();
    // Replaces the section stem (planes move with their owner's section).
    void SetStoreIDField(const QString& value) { FStoreID = value; }
    // Names the object without marking it changed (constructors, persisting owned objects).
    void SetNameField(const QString& value) { FName = value; }
    // Fires OnDataChanged with this object as sender when assigned and no bracket is open.
    void FireDataChanged();

private:
    TNotifyEvent FOnChanged;
    TNotifyEvent FOnDataChanged;
    TNotifyEvent FOnUpdateChanged;
    TNotifyEventList FOnEditLockedList;
    QString FStoreID;
    QString FName;
    QString FObjID;
    bool FEditLocked = false;
    int FUpdateCount = 0;
    bool FChanged = false;
    bool FinUpdateChanged = false;
    const char* FClassName;
};
