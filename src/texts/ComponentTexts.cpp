/*
 * Walks a component tree and moves the caption, hint and item list of every object that
 * TComponentRows knows between the object and the INI section WalkComponents names for it. Saving
 * only adds keys that are missing, and reading only sets texts whose keys are present, so a
 * translated file is completed but never overwritten. MissingCompTexte reuses the save path on a
 * TIniFile built without a file name and reports the keys the given file lacks.
 */
#include "texts/ComponentTexts.h"

#include "base/IniFile.h"
#include "base/IniText.h"
#include "texts/ComponentPath.h"
#include "texts/ComponentRows.h"
#include "texts/TextValue.h"

#include <QFileInfo>
#include <QObject>
#include <QStringList>

namespace {

const QString kCaption = QStringLiteral("Caption");
const QString kHint = QStringLiteral("Hint");
const QString kItems = QStringLiteral("Items");

// An empty caption is never written. NotEmptyNorName also drops a caption still equal to the
// object name, such as a button named OkBtn captioned OkBtn. NotEmptyNorSeparator drops a menu
// separator "-".
bool CaptionWorthWriting(const QString& caption, TCaptionRule rule, const QObject* o) {
    if (caption.isEmpty())
        return false;
    switch (rule) {
    case TCaptionRule::NotEmpty:
        return true;
    case TCaptionRule::NotEmptyNorName:
        return caption != o->objectName();
    case TCaptionRule::NotEmptyNorSeparator:
        return caption != QLatin1String("-");
    }
    return true;
}

// Counts from 0 and stops at the first numbered key that yields the end marker. So keys 0, 1 and 3
// give two items, and key 3 is never read.
QStringList ReadNumberedItems(const TIniFile& ini, const QString& section) {
    QStringList items;
    for (int i = 0;; ++i) {
        const QString v = ini.ReadString(section, NumberedKey(kItems, i), IniEndMarker());
        if (v == IniEndMarker())
            return items;
        items << v;
    }
}

void WriteTextItems(TIniFile& ini, const QString& section, const QStringList& items) {
    // Only a change in the count erases the section. With the same count each existing key is
    // kept, so translated items survive and only missing ones get the control's current text.
    if (ReadNumberedItems(ini, section).size() != items.size())
        ini.EraseSection(section);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString key = NumberedKey(kItems, int(i));
        if (!ini.ValueExists(section, key))
            ini.WriteQuoted(section, key, items[i]);
    }
}

void WriteIfMissing(TIniFile& ini, const QString& section, const QString& key,
                    const QString& text) {
    if (!ini.ValueExists(section, key))
        ini.WriteString(section, key, EscapeIniText(text));
}

} // namespace

void SaveCompTexte(QObject* component, TIniFile& ini) {
    const TComponentRows& rows = TComponentRows::Instance();
    WalkComponents(component, [&](QObject* o, const QString& section) {
        const TComponentRow* row = rows.Find(o);
        // A control that keeps its own texts never reads them from a language file: a file
        // needs none of them (a version number or build stamp would only go stale there).
        if (!row || ComponentTag(o) == kKeepTextsTag)
            return;
        // Items come before caption and hint because erasing the section also removes those keys;
        // WriteIfMissing then writes them again from the control.
        if (row->TextItems)
            WriteTextItems(ini, section, row->TextItems.Get(o).toStringList());
        if (row->Caption && !HasLiveCaption(o)) {
            const QString caption = row->Caption.Get(o).toString();
            if (CaptionWorthWriting(caption, row->CaptionRule, o))
                WriteIfMissing(ini, section, kCaption, caption);
        }
        if (row->Hint && !HasLiveHint(o)) {
            const QString hint = row->Hint.Get(o).toString();
            if (!hint.isEmpty())
                WriteIfMissing(ini, section, kHint, hint);
        }
    });
}

bool SaveCompTexte(QObject* component, const QString& fileName, QString* error) {
    TIniFile ini(fileName);
    SaveCompTexte(component, ini);
    if (ini.UpdateFile())
        return true;
    if (error)
        *error = ini.LastError();
    return false;
}

void ReadCompTexte(QObject* component, const TIniFile& ini) {
    const TComponentRows& rows = TComponentRows::Instance();
    WalkComponents(component, [&](QObject* o, const QString& section) {
        const TComponentRow* row = rows.Find(o);
        if (!row || ComponentTag(o) == kKeepTextsTag)
            return;
        QString text;
        // text is reused for both keys; it is passed to Set only when ReadEscapedText returns true
        // for that key.
        if (row->Caption && !HasLiveCaption(o) && ReadEscapedText(ini, section, kCaption, text))
            row->Caption.Set(o, text);
        if (row->Hint && !HasLiveHint(o) && ReadEscapedText(ini, section, kHint, text))
            row->Hint.Set(o, text);
        if (row->TextItems) {
            const QStringList items = ReadNumberedItems(ini, section);
            // An empty result leaves the control's items alone, so a section without Items keys
            // keeps the built-in list.
            if (!items.isEmpty())
                row->TextItems.Set(o, items);
        }
    });
}

void ReadCompTexte(QObject* component, const QString& fileName) {
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    ReadCompTexte(component, TIniFile(fileName));
}

QStringList MissingCompTexte(QObject* component, const TIniFile& ini) {
    TIniFile wanted;
    SaveCompTexte(component, wanted);
    QStringList missing;
    for (const QString& section : wanted.ReadSections())
        for (const QString& key : wanted.ReadSection(section))
            if (!ini.ValueExists(section, key))
                missing << section + u'/' + key;
    return missing;
}
