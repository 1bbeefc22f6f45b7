/*
 * Gives presets, masks and planes that carry another built-in language's default name the default
 * name of the language now shown. RenameDefaultName reads each built-in language's texts and tests
 * the item's name against that language's default with DefaultForm; the first language that
 * matches supplies the number suffix, which is appended to the current text. RenameIn applies this
 * to one list, and RenameDefaultNames to the three lists plus a detached working copy.
 */
#include "editor/DefaultNames.h"

#include "masks/MaskenList.h"
#include "model/EbeneList.h"
#include "model/StoreData.h"
#include "model/ToolData.h"
#include "model/ToolList.h"
#include "texts/BuiltInLanguages.h"
#include "texts/Text.h"

#include <QRegularExpression>

namespace {

// name in the default form of base: base alone, or base, a blank and a number, bare or in
// parentheses. The number part with its blank, or empty.
bool DefaultForm(const QString& name, const QString& base, QString& number) {
    // An empty base would match every name, so it never counts as a default form.
    if (base.isEmpty() || !name.startsWith(base))
        return false;
    // Only a blank followed by digits, bare or in parentheses, may follow the base: with base
    // "Ebene", "Ebene 2" gives " 2", while "Ebene2" or "Ebenen" fail.
    static const QRegularExpression numbered(QStringLiteral("^ (\\d+|\\(\\d+\\))$"));
    number = name.mid(base.size());
    return number.isEmpty() || numbered.match(number).hasMatch();
}

int RenameIn(TStoreList& list, TTextBez key) {
    int renamed = 0;
    for (int i = 0; i < list.Count(); ++i)
        renamed += RenameDefaultName(*list.Items(i), key) ? 1 : 0;
    return renamed;
}

} // namespace

bool RenameDefaultName(TStoreData& item, TTextBez key) {
    const QString now = Txt(key);
    for (const TBuiltInLanguage language : kBuiltInLanguages) {
        TText texts;
        texts.ReadBuiltIn(language);
        const QString base = texts.Get(key);
        QString number;
        // A language whose default equals the current text is skipped, since such names are
        // already in the shown language.
        if (base == now || !DefaultForm(item.Name(), base, number))
            continue;
        // An item that was unmarked before the rename is set back to unmarked afterwards.
        const bool changed = item.Changed();
        item.SetName(now + number);
        if (!changed)
            item.SetChanged(false);
        return true;
    }
    return false;
}

int RenameDefaultNames(TToolList& tools, TMaskenList& masks, TEbeneList& planes,
                       TToolData* workingCopy) {
    int renamed = RenameIn(tools, t_ToolDefName) + RenameIn(masks, t_MaskDefName) +
                  RenameIn(planes, t_EbeneDefName);
    // The working copy counts only when it is not itself an item of the tool list, so no item is
    // renamed or counted twice.
    if (workingCopy && tools.IndexOf(workingCopy) < 0 &&
        RenameDefaultName(*workingCopy, t_ToolDefName))
        ++renamed;
    return renamed;
}
