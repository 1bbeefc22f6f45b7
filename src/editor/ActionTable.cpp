/*
 * Builds the editor's actions from two definition tables, the fixed kList1 and the generated
 * List2Defs. Each action gets a caption, shortcut, check state, visibility, tag and exclusive
 * group, and all are owned by owner. Every action starts disabled, and SetHandler is the only
 * method here that enables an action without a handler check. Actions are looked up by name (the
 * first definition of a name wins), by list and position, or from the action back to its position.
 * The two TActionList objects write the lists to an ini file and read them back, so the order of
 * the definitions matters.
 */
#include "editor/ActionTable.h"

#include "base/Guarded.h"
#include "base/IniFile.h"
#include "texts/ActionList.h"
#include "texts/ComponentState.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>

#include <exception>
#include <stdexcept>

namespace {

// Check behaviour of an action.
enum TActionFlag : unsigned {
    // af_Checked also contains the af_Checkable bit, so a definition marked checked is always
    // checkable as well.
    af_None = 0,
    af_Checkable = 1,
    af_Checked = 2 | af_Checkable, // checkable and checked at start
    af_Hidden = 4,                 // never offered to the user
};

// Exclusive groups: one checked action at most (none may be checked, e.g. free zoom).
enum TActionGroupNr : int { ag_None, ag_Tools, ag_PinselForm, ag_Size, ag_MaskModus, ag_Count };

struct TActionDef {
    const char* Name;
    const char* Caption;
    const char* Shortcut; // QKeySequence portable text, or nullptr
    unsigned Flags;
    TActionGroupNr Group;
    int Tag;
};

// Short-cuts that hands know from other image editors, added after an action's own (which stays
// the first and so the one a menu shows, except where the action had none). None of them is
// taken by another action.
const struct {
    // Each name must exist in the tables, because Build looks it up with Get, which throws for an
    // unknown name.
    const char* Name;
    const char* Shortcuts; // QKeySequence portable texts, "; " between them
} kCommonShortcuts[] = {
    {"ActionFileSave", "Ctrl+S"},
    {"ActionFileSaveAs", "Ctrl+Shift+S"},
    {"ActionRedo", "Ctrl+Shift+Z; Ctrl+Y"},
    {"ActionClose", "Ctrl+Q"},
};

// ActionList1, in its persisted order.
const TActionDef kList1[] = {
    {"ActionVerzOpen", "Verzeichnis öffnen...", nullptr, af_None, ag_None, 0},
    {"ActionClose", "Beenden", nullptr, af_None, ag_None, 0},
    {"ActionPrevBild", "Vorheriges Bild + Tiefenmap öffnen", "PgUp", af_None, ag_None, 0},
    {"ActionEinzelOpen", "Mono-Bild + Tiefenmap öffnen...", nullptr, af_None, ag_None, 0},
    {"ActionNextBild", "Nächstes Bild + Tiefenmap öffnen", "PgDown", af_None, ag_None, 0},
    {"ActionAutoSave", "Tiefenmap automatisch speichern", nullptr, af_Checkable, ag_None, 0},
    {"ActionFileSave", "Tiefenmap speichern", nullptr, af_None, ag_None, 0},
    {"ActionFileSaveAs", "Kopie der Tiefenmap speichern unter...", nullptr, af_None, ag_None, 0},
    {"ActionUndo", "Rückgängig", "Ctrl+Z", af_None, ag_None, 0},
    {"ActionRedo", "Wiederherstellen", "Ctrl+R", af_None, ag_None, 0},
    {"ActionSizeFit", "An Fenstergröße anpassen", "Ctrl+F", af_Checked, ag_Size, 0},
    {"ActionSizeOrg", "Originalgröße (100%)", "Ctrl+O", af_Checkable, ag_Size, 0},
    {"ActionToolHand", "Hand", nullptr, af_Checkable, ag_Tools, 0},
    {"ActionMessen", "Messen", nullptr, af_Checkable, ag_Tools, 0},
    {"ActionPinsel", "Pinsel", nullptr, af_Checkable, ag_Tools, 0},
    {"ActionPinselFormRund", "Runde Form", nullptr, af_Checked, ag_PinselForm, 0},
    {"ActionPinselFormEckig", "Eckige Form", nullptr, af_Checkable, ag_PinselForm, 1},
    {"ActionShowOverflow", "Über-/Unterlauf anzeigen", nullptr, af_Checked, ag_None, 0},
    {"ActionLinie", "Linie", nullptr, af_Checkable, ag_Tools, 0},
    {"ActionEbene", "Ebene bearbeiten", nullptr, af_Checkable, ag_Tools, 0},
    {"ActionToolSaveDefault", "Einstellungen als Standard speichern", nullptr, af_None, ag_None, 0},
    {"ActionPreview", "Vorschau (Dubois Anaglyph)", nullptr, af_None, ag_None, 0},
    {"ActionRestoreTiefenmap", "Tiefenmap wiederherstellen...", nullptr, af_None, ag_None, 0},
    {"ActionDebug", "Debug", nullptr, af_Hidden, ag_None, 0},
    {"ActionPreviewRefresh", "Vorschau aktualisieren", "F11", af_None, ag_None, 0},
    {"ActionFill", "Bereich füllen", nullptr, af_None, ag_None, 0},
    {"ActionFlyoutMaske", "Maskieren", nullptr, af_Checkable, ag_Tools, 0},
    {"ActionMaskModusAdd", "Additive Maske", nullptr, af_Checked, ag_MaskModus, 0},
    {"ActionMaskModusSub", "Subtraktive Maske", nullptr, af_Checkable, ag_MaskModus, 0},
    {"ActionMaskRechteck", "Rechteckige Maske", nullptr, af_None, ag_None, 0},
    {"ActionMaskPolygon", "Polygon Maske", nullptr, af_None, ag_None, 0},
    {"ActionMaskePinsel", "Maske mit Pinsel zeichnen", nullptr, af_None, ag_None, 0},
    {"ActionMaskeLinien", "Linienmaske", nullptr, af_None, ag_None, 0},
    {"ActionMaskeMagnet", "Maskenmagnet", nullptr, af_None, ag_None, 0},
    {"ActionMaskeWizard", "Masken-Zauberstab", nullptr, af_None, ag_None, 0},
    {"ActionMaskeNegieren", "Maske negieren", nullptr, af_None, ag_None, 0},
    {"ActionMaskeOverlay", "Maskenüberlagerung", "F9", af_Checked, ag_None, 0},
    {"ActionMaskeRahmen", "Maskenrahmen", "F10", af_Checked, ag_None, 0},
    {"ActionMaskeDelete", "Maskenrahmen löschen", nullptr, af_None, ag_None, 0},
    {"ActionClearHistory", "Verlauf löschen", nullptr, af_None, ag_None, 0},
    {"ActionNewMaskAndFill", "Neue Maske und Füllung", "F5", af_None, ag_None, 0},
    {"ActionMaskeNew", "Neue Maske", "Ctrl+F5", af_None, ag_None, 0},
    {"ActionMaskeDeleteListe", "Maske aus Liste entfernen", nullptr, af_None, ag_None, 0},
    {"ActionMaskeRename", "Maske umbenennen", "F6", af_None, ag_None, 0},
    {"ActionMaskeDuplicate", "Maske duplizieren", "F7", af_None, ag_None, 0},
    {"ActionMaskeImport", "Maske importieren...", nullptr, af_None, ag_None, 0},
    {"ActionMaskeExport", "Maske exportieren...", nullptr, af_None, ag_None, 0},
    {"ActionEdgeSmoothing", "Maske Kanten glätten", nullptr, af_None, ag_None, 0},
    {"ActionMaskeInflate", "Maske aufblähen", nullptr, af_None, ag_None, 0},
    {"ActionMaskeDeflate", "Maske schrumpfen", nullptr, af_None, ag_None, 0},
    {"ActionMaskeMerge", "Maske zusammenführen...", "F8", af_None, ag_None, 0},
    {"ActionMaskeFill", "Flächen gleicher Farbe maskieren", nullptr, af_None, ag_None, 0},
    {"ActionPreviewAutoZoom", "Vorschau-Zoom synchronisieren", nullptr, af_Checked, ag_None, 0},
    {"ActionPreviewSynchrBereich", "Vorschau mit Ansichtsbereich synchronisieren", nullptr,
     af_Checked, ag_None, 0},
    {"ActionMaskeFillBereich", "Suchbereich begrenzen", nullptr, af_Checkable, ag_None, 0},
    {"ActionHoehenlinien", "Höhenlinien berechnen", nullptr, af_None, ag_None, 0},
    {"ActionAbout", "Info...", nullptr, af_None, ag_None, 0},
    {"ActionWriteLaguage", "Sprachdatei anlegen", nullptr, af_Hidden, ag_None, 0},
    {"ActionReadLanguage", "Sprachdatei lesen", nullptr, af_Hidden, ag_None, 0},
    {"ActionAdjustLanguage", "Sprache einstellen", nullptr, af_None, ag_None, 0},
    {"ActionFileOpenDMap", "Bearbeitung fortsetzen...", nullptr, af_None, ag_None, 0},
    {"ActionFillEdgeSmoothing", "Füllen mit Kantenglättung", nullptr, af_None, ag_None, 0},
    {"ActionBatchAdjust", "Batch-Datei bearbeiten...", nullptr, af_None, ag_None, 0},
    {"ActionBatchRun", "Batch-Datei starten", nullptr, af_None, ag_None, 0},
    {"ActionFlyoutEdgefillers", "Kanten füllen", nullptr, af_Checkable, ag_Tools, 0},
    {"ActionEdgefillersL_", "Kantenfüller (von innen)", nullptr, af_None, ag_None, 0},
    {"ActionEdgefillersLR", "Kantenfüller (von innen und außen)", nullptr, af_None, ag_None, 0},
    {"ActionEdgefillers_R", "Kantenfüller (von außen)", nullptr, af_None, ag_None, 0},
    {"ActionAutoToolSelect", "Maskenauswahl stellt Füllwerkzeug ein", nullptr, af_Checked, ag_None,
     0},
};

// The plane slots' caption suffixes, slot 0 .. 3.
const char* const kSlotSuffix[4] = {"", " (Minuend)", " (Subtrahend)", " (Schwenken)"};

// ActionList2, in its persisted order; built in code as most of it is numbered.
std::vector<TActionDef> List2Defs(std::vector<QByteArray>& texts) {
    // texts keeps the generated names and captions alive while the definitions are used.
    texts.reserve(200);
    // Each call stores one string and returns a pointer into it. The function keeps 76 strings in
    // all (32 for the points, 32 for the plane slots and 12 for the pipettes), which is under the
    // reserved 200.
    const auto keep = [&texts](const QString& s) {
        texts.push_back(s.toUtf8());
        return texts.back().constData();
    };
    std::vector<TActionDef> defs;
    // Each of the eight points gets a view action and a lock action, and both carry the point's
    // index k-1 as their tag.
    for (int k = 1; k <= 8; ++k) {
        defs.push_back({keep(QStringLiteral("Action_MP%1_View").arg(k)),
                        keep(QStringLiteral("MP %1 anzeigen").arg(k)), nullptr, af_Checkable,
                        ag_None, k - 1});
        defs.push_back({keep(QStringLiteral("Action_MP%1_Lock").arg(k)),
                        keep(QStringLiteral("MP %1 bearbeiten / sperren").arg(k)), nullptr,
                        af_Checkable, ag_None, k - 1});
    }
    defs.push_back({"ActionEbeneMono_View", "Monobild anzeigen", "F2", af_None, ag_None, 0});
    defs.push_back({"ActionEbeneAnag_View", "Anaglyphe anzeigen", "F3", af_None, ag_None, 0});
    defs.push_back({"ActionEbeneTopo_View", "Topographie anzeigen", "F4", af_None, ag_None, 0});
    defs.push_back({"ActionToolListAdd", "Hinzufügen", nullptr, af_None, ag_None, 0});
    defs.push_back({"ActionToolListDel", "Löschen", nullptr, af_None, ag_None, 0});
    defs.push_back({"ActionToolEditLock", "Sperren", nullptr, af_Checkable, ag_None, 0});
    const struct {
        const char* Suffix;
        const char* Caption;
    } planeOps[] = {{"Add", "Neue Ebene erstellen"},
                    {"Edit", "Ebene bearbeiten"},
                    {"Dup", "Ebene duplizieren"},
                    {"Del", "Ebene löschen"}};
    // The order is by operation, then by slot. For example, ActionEbeneAdjust_1_Add gets the
    // caption "Neue Ebene erstellen (Minuend)".
    for (const auto& op : planeOps)
        for (int k = 0; k < 4; ++k)
            defs.push_back({keep(QStringLiteral("ActionEbeneAdjust_%1_%2")
                                     .arg(k)
                                     .arg(QLatin1String(op.Suffix))),
                            keep(QString::fromUtf8(op.Caption) + QLatin1String(kSlotSuffix[k])),
                            nullptr, af_None, ag_None, 0});
    defs.push_back({"ActionEbeneAdjust_OK", "Übernehmen", nullptr, af_None, ag_None, 0});
    defs.push_back({"ActionEbeneAdjust_Cancel", "Schließen", nullptr, af_None, ag_None, 0});
    defs.push_back({"ActionToolRename", "Umbenennen...", nullptr, af_None, ag_None, 0});
    defs.push_back({"ActionToolPipette_Einz", "Pipette", nullptr, af_None, ag_None, 0});
    defs.push_back({"ActionToolPipette_Minu", "Pipette (Minuend)", nullptr, af_None, ag_None, 0});
    defs.push_back(
        {"ActionToolPipette_Subt", "Pipette (Subtrahend)", nullptr, af_None, ag_None, 0});
    for (const char* p : {"A", "B", "C"})
        defs.push_back({keep(QStringLiteral("ActionToolPipette_Ebene_%1").arg(QLatin1String(p))),
                        keep(QStringLiteral("Pipette Punkt %1").arg(QLatin1String(p))), nullptr,
                        af_None, ag_None, 0});
    for (const char* p : {"A", "B", "C"})
        defs.push_back({keep(QStringLiteral("ActionToolPipette_Swiv_%1").arg(QLatin1String(p))),
                        keep(QStringLiteral("Pipette Schwenkpunkt %1").arg(QLatin1String(p))),
                        nullptr, af_None, ag_None, 0});
    // List 2 ends up with 50 actions.
    return defs;
}

} // namespace

TActionTable::TActionTable(QObject* owner) {
    Build(owner);
}

TActionTable::~TActionTable() = default;

void TActionTable::Build(QObject* owner) {
    // The vector is indexed by group number. The ag_None slot stays null and is never used,
    // because add only joins groups other than ag_None.
    FGroups.assign(ag_Count, nullptr);
    for (int g = ag_Tools; g < ag_Count; ++g) {
        FGroups[std::size_t(g)] = new QActionGroup(owner);
        // ExclusiveOptional lets the checked action of a group be unchecked, so that none is
        // checked, as free zoom needs.
        FGroups[std::size_t(g)]->setExclusionPolicy(
            QActionGroup::ExclusionPolicy::ExclusiveOptional);
    }
    // texts lives until the end of Build, so the pointers in list2 stay valid while the actions
    // are made.
    std::vector<QByteArray> texts;
    const std::vector<TActionDef> list2 = List2Defs(texts);
    const auto add = [&](std::vector<QAction*>& list, const TActionDef& d) {
        auto* a = new QAction(QString::fromUtf8(d.Caption), owner);
        a->setObjectName(QString::fromUtf8(d.Name));
        if (d.Shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(d.Shortcut)));
        a->setCheckable((d.Flags & af_Checkable) != 0);
        // Both bits must be set for the check, so af_Checkable alone leaves the action unchecked.
        a->setChecked((d.Flags & af_Checked) == af_Checked);
        a->setVisible((d.Flags & af_Hidden) == 0);
        a->setData(d.Tag);
        if (d.Group != ag_None)
            FGroups[std::size_t(d.Group)]->addAction(a);
        // Every action starts disabled. SetHandler enables an action once it has something to run.
        a->setEnabled(false);
        list.push_back(a);
        // The first action of a name is the one found, as the lists are searched in order.
        if (!FByName.contains(a->objectName()))
            FByName.insert(a->objectName(), a);
    };
    for (const TActionDef& d : kList1)
        add(FLists[al_ActionList1], d);
    for (const TActionDef& d : list2)
        add(FLists[al_ActionList2], d);
    // The common shortcuts are appended after the action's own. ActionFileSave has no shortcut of
    // its own, so Ctrl+S becomes its first and shown shortcut.
    for (const auto& common : kCommonShortcuts) {
        QAction* a = Get(QString::fromLatin1(common.Name));
        a->setShortcuts(a->shortcuts() +
                        QKeySequence::listFromString(QString::fromLatin1(common.Shortcuts)));
    }
    // The list objects get the names ActionList1 and ActionList2, and their actions are added in
    // definition order for the ini file.
    for (int l = 0; l < 2; ++l) {
        FListObjects[l] = new TActionList(owner);
        FListObjects[l]->setObjectName(l == 0 ? QStringLiteral("ActionList1")
                                              : QStringLiteral("ActionList2"));
        for (QAction* a : FLists[l])
            FListObjects[l]->Add(a);
    }
}

QAction* TActionTable::Find(const QString& name) const {
    // Unknown names give null. Get is the throwing variant.
    return FByName.value(name, nullptr);
}

QAction* TActionTable::Get(const QString& name) const {
    QAction* a = Find(name);
    if (!a)
        throw std::out_of_range("no action named " + name.toStdString());
    return a;
}

QAction* TActionTable::At(TActionListNr list, int position) const {
    const auto& l = FLists[list];
    // A position outside the list gives null.
    return position >= 0 && position < int(l.size()) ? l[std::size_t(position)] : nullptr;
}

int TActionTable::Count(TActionListNr list) const {
    return int(FLists[list].size());
}

// This searches list 1 and then list 2. *list is written only when the action is found, and the
// result is -1 otherwise.
int TActionTable::Position(const QAction* action, TActionListNr* list) const {
    for (int l = 0; l < 2; ++l)
        for (std::size_t i = 0; i < FLists[l].size(); ++i)
            if (FLists[l][i] == action) {
                if (list)
                    *list = TActionListNr(l);
                return int(i);
            }
    return -1;
}

int TActionTable::Tag(const QAction* action) {
    // A null action gives tag 0.
    return action ? action->data().toInt() : 0;
}

void TActionTable::SetHandler(QAction* action, std::function<void()> handler) {
    // Only actions in the table may get a handler, and any other action throws.
    if (!action || Position(action) < 0)
        throw std::invalid_argument("handler for an action that is not in the table");
    // Only the table's own handler is replaced: menus, buttons and windows that listen to the
    // action keep their connections.
    if (const auto old = FHandlers.find(action); old != FHandlers.end())
        QObject::disconnect(old->second);
    // The connection's context is the action itself, so the connection ends when the action is
    // destroyed. The handler runs through RunGuarded with FOnError.
    FHandlers[action] =
        QObject::connect(action, &QAction::triggered, action,
                         [this, h = std::move(handler)] { RunGuarded(h, FOnError); });
    action->setEnabled(true);
}

bool TActionTable::HasHandler(const QAction* action) const {
    return FHandlers.count(action) != 0;
}

void TActionTable::SetEnabled(QAction* action, bool enabled) {
    if (action)
        action->setEnabled(enabled && HasHandler(action));
}

void TActionTable::WriteToIni(TIniFile& ini) const {
    // Both lists are written in order, list 1 first.
    for (TActionList* list : FListObjects)
        SaveCompToIni(list, ini);
}

void TActionTable::ReadFromIni(const TIniFile& ini) {
    // Reading follows the same order as writing.
    for (TActionList* list : FListObjects)
        ReadCompFromIni(list, ini);
}
