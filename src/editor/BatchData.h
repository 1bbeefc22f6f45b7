#pragma once

#include "model/StoreData.h"

#include <QStringList>

// The batch settings: a command template with placeholders for the current pair's files, run
// after saving to hand the pair to an external program (see BatchRun.h). The program-wide
// instance has the store name "Batch"; the editor window edits a copy.
//
// Persisted keys (section StoreID + "_" + index): Name, EditLocked, UseBatch, CmdHide and one
// key per template line, "BatchTemplate_0", "BatchTemplate_1", ..., each quoted.
class TBatchData : public TStoreData {
public:
    explicit TBatchData(const QString& storeID);

    // Batch runs are offered (set once the editor window was confirmed).
    bool UseBatch() const { return FUseBatch; }
    void SetUseBatch(bool value);
    // Run without a visible terminal window.
    bool CmdShowHide() const { return FCmdShowHide; }
    void SetCmdShowHide(bool value);
    const QStringList& BatchTemplate() const { return FBatchTemplate; }
    void SetBatchTemplate(const QStringList& lines) { FBatchTemplate = lines; }
    // UseBatch and a template that is not empty as one text.
    bool Enabled() const;

    // The base fields, UseBatch, CmdShowHide and the template, without events.
    void Assign(const TStoreData* source) override;
    // UseBatch and CmdHide default to the current values; the template is replaced by the lines
    // found, read while the next numbered key exists.
    void ReadFromIni(const TIniFile& ini, int index) override;
    // Erases the section first, so a shorter template leaves no stale lines.
    void WriteToIni(TIniFile& ini, int index) override;

private:
    bool FUseBatch = false;
    bool FCmdShowHide = false;
    QStringList FBatchTemplate;
};
