/*
 * Keeps the batch settings on top of TStoreData. The setters mark the store changed only when the
 * value really changes, and Assign copies the batch fields only from another TBatchData. The ini
 * pair stores the template as one numbered key per line. WriteToIni erases its section before
 * anything is written, and ReadFromIni stops at the first missing line key, so a read returns
 * exactly the lines of the last write.
 */
#include "editor/BatchData.h"

#include "base/IniFile.h"

namespace {

QString LineKey(int line) {
    return QStringLiteral("BatchTemplate_") + QString::number(line);
}

} // namespace

TBatchData::TBatchData(const QString& storeID) : TStoreData(storeID, "TBatchData") {}

void TBatchData::SetUseBatch(bool value) {
    if (value == FUseBatch)
        return;
    FUseBatch = value;
    SetChanged(true);
}

void TBatchData::SetCmdShowHide(bool value) {
    if (value == FCmdShowHide)
        return;
    FCmdShowHide = value;
    SetChanged(true);
}

bool TBatchData::Enabled() const {
    // The lines are joined before the test. A template of one empty line counts as empty, but two
    // empty lines join to "\n" and count as a template.
    return FUseBatch && !FBatchTemplate.join(QLatin1Char('\n')).isEmpty();
}

void TBatchData::Assign(const TStoreData* source) {
    TStoreData::Assign(source);
    // A source of another store type leaves the batch fields unchanged; only the base fields are
    // copied.
    if (const auto* src = dynamic_cast<const TBatchData*>(source)) {
        FUseBatch = src->FUseBatch;
        FCmdShowHide = src->FCmdShowHide;
        FBatchTemplate = src->FBatchTemplate;
    }
}

void TBatchData::ReadFromIni(const TIniFile& ini, int index) {
    TStoreData::ReadFromIni(ini, index);
    const QString section = SectionName(index);
    FUseBatch = ini.ReadBool(section, QStringLiteral("UseBatch"), FUseBatch);
    FCmdShowHide = ini.ReadBool(section, QStringLiteral("CmdHide"), FCmdShowHide);
    FBatchTemplate.clear();
    // The keys must run without a gap from 0; lines after a missing number are not read.
    for (int line = 0; ini.ValueExists(section, LineKey(line)); ++line)
        FBatchTemplate << ini.ReadString(section, LineKey(line), QString());
}

void TBatchData::WriteToIni(TIniFile& ini, int index) {
    ini.EraseSection(SectionName(index));
    TStoreData::WriteToIni(ini, index);
    const QString section = SectionName(index);
    ini.WriteBool(section, QStringLiteral("UseBatch"), FUseBatch);
    ini.WriteBool(section, QStringLiteral("CmdHide"), FCmdShowHide);
    for (int line = 0; line < FBatchTemplate.size(); ++line)
        ini.WriteQuoted(section, LineKey(line), FBatchTemplate.at(line));
}
