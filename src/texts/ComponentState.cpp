/*
 * Saves the state of controls to a settings file and reads it back. Each control's row says what
 * to store, and the control's section says where. Both directions walk the same tree through
 * WalkComponents, so ReadCompFromIni finds the values that SaveCompToIni wrote under the same
 * sections. Each state value goes through WriteValue when saving and through ReadValue when
 * reading. Reading leaves a control unchanged where its keys are absent, except for numbered
 * lists, which are always replaced.
 */
#include "texts/ComponentState.h"

#include "base/IniFile.h"
#include "base/IniText.h"
#include "texts/ComponentPath.h"
#include "texts/ComponentRows.h"

#include <QObject>
#include <QStringList>

namespace {

QString ActionKey(const QString& key, qsizetype position) {
    // Key "Actions" at position 2 gives "Actions_2_Checked".
    return key + u'_' + QString::number(position) + QStringLiteral("_Checked");
}

// Edit texts keep their line breaks as "<LF>" on one line.
QString EditTextValue(QString text) {
    // "\r\n" is replaced before the lone "\r" and "\n", so a Windows line break becomes one "<LF>"
    // rather than two.
    text.replace(QLatin1String("\r\n"), QLatin1String("<LF>"));
    text.replace(u'\r', QLatin1String("<LF>"));
    text.replace(u'\n', QLatin1String("<LF>"));
    return u'"' + text + u'"';
}

// Rows that write numbered keys clear their section first; otherwise a list of 5 saved over a list
// of 8 would leave keys 5 to 7 behind.
bool ErasesSection(const TComponentRow& row) {
    for (const TStateValue& v : row.State)
        if (v.Kind == TStateKind::NumberedList || v.Kind == TStateKind::ItemStates ||
            v.Kind == TStateKind::ActionChecks)
            return true;
    return false;
}

void WriteValue(TIniFile& ini, const QString& section, const TStateValue& v, const QObject* o) {
    const QVariant value = v.Access.Get(o);
    switch (v.Kind) {
    case TStateKind::Checked:
        ini.WriteBool(section, v.Key, value.toBool());
        break;
    case TStateKind::Integer:
        ini.WriteInteger(section, v.Key, value.toInt());
        break;
    case TStateKind::EditText:
        ini.WriteString(section, v.Key, EditTextValue(value.toString()));
        break;
    case TStateKind::Quoted:
        ini.WriteQuoted(section, v.Key, value.toString());
        break;
    case TStateKind::NumberedList: {
        const QStringList items = value.toStringList();
        for (qsizetype i = 0; i < items.size(); ++i)
            ini.WriteQuoted(section, NumberedKey(v.Key, int(i)), items[i]);
        break;
    }
    case TStateKind::ItemStates: {
        const QVariantList states = value.toList();
        for (qsizetype i = 0; i < states.size(); ++i)
            if (states[i].isValid())
                ini.WriteInteger(section, NumberedKey(v.Key, int(i)), states[i].toInt());
        break;
    }
    case TStateKind::ActionChecks: {
        const QVariantList checks = value.toList();
        for (qsizetype i = 0; i < checks.size(); ++i)
            ini.WriteBool(section, ActionKey(v.Key, i), checks[i].toBool());
        break;
    }
    }
}

void ReadValue(const TIniFile& ini, const QString& section, const TStateValue& v, QObject* o) {
    switch (v.Kind) {
    case TStateKind::Checked:
        // An absent key leaves the control as it is; the control's current value is only the
        // default of the read.
        if (ini.ValueExists(section, v.Key))
            v.Access.Set(o, ini.ReadBool(section, v.Key, v.Access.Get(o).toBool()));
        break;
    case TStateKind::Integer:
        if (ini.ValueExists(section, v.Key))
            v.Access.Set(o, ini.ReadInteger(section, v.Key, v.Access.Get(o).toInt()));
        break;
    case TStateKind::EditText:
        if (ini.ValueExists(section, v.Key)) {
            QString text = ini.ReadString(section, v.Key, QString());
            // "<LF>" is matched in any letter case when reading.
            text.replace(QLatin1String("<LF>"), QLatin1String("\n"), Qt::CaseInsensitive);
            v.Access.Set(o, text);
        }
        break;
    case TStateKind::Quoted:
        if (ini.ValueExists(section, v.Key))
            v.Access.Set(o, ini.ReadString(section, v.Key, QString()));
        break;
    case TStateKind::NumberedList: {
        QStringList items;
        // Reads numbered keys from 0 up to the first missing one, which is detected through
        // IniEndMarker as the default. A gap ends the list, and an absent list sets an empty one.
        for (int i = 0;; ++i) {
            const QString item = ini.ReadString(section, NumberedKey(v.Key, i), IniEndMarker());
            if (item == IniEndMarker())
                break;
            items << item;
        }
        v.Access.Set(o, items);
        break;
    }
    case TStateKind::ItemStates: {
        // Only as many items as the control holds now are read, and stored states beyond that are
        // ignored.
        QVariantList states = v.Access.Get(o).toList();
        for (qsizetype i = 0; i < states.size(); ++i) {
            const QString key = NumberedKey(v.Key, int(i));
            if (ini.ValueExists(section, key))
                states[i] = ini.ReadInteger(section, key, states[i].toInt());
        }
        v.Access.Set(o, states);
        break;
    }
    case TStateKind::ActionChecks: {
        QVariantList checks = v.Access.Get(o).toList();
        for (qsizetype i = 0; i < checks.size(); ++i)
            checks[i] = ini.ReadBool(section, ActionKey(v.Key, i), checks[i].toBool());
        v.Access.Set(o, checks);
        break;
    }
    }
}

} // namespace

void SaveCompToIni(QObject* component, TIniFile& ini) {
    const TComponentRows& rows = TComponentRows::Instance();
    WalkComponents(component, [&](QObject* o, const QString& section) {
        const TComponentRow* row = rows.Find(o);
        // Rows without state values return before the erase, so their section stays untouched.
        if (!row || row->State.empty())
            return;
        if (ErasesSection(*row))
            ini.EraseSection(section);
        for (const TStateValue& v : row->State)
            WriteValue(ini, section, v, o);
    });
}

void ReadCompFromIni(QObject* component, const TIniFile& ini) {
    const TComponentRows& rows = TComponentRows::Instance();
    WalkComponents(component, [&](QObject* o, const QString& section) {
        const TComponentRow* row = rows.Find(o);
        // Unlike saving, a row without state is not filtered out here; its loop simply runs zero
        // times.
        if (!row)
            return;
        for (const TStateValue& v : row->State)
            ReadValue(ini, section, v, o);
    });
}
