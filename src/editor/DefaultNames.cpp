#include "editor/DefaultNames.h"

#include "masks/MaskenList.h"
#include "model/EbeneList.h"
#include "model/StoreData.h"
#include "model/ToolList.h"
#include "texts/BuiltInLanguages.h"
#include "texts/Text.h"

#include <QRegularExpression>

namespace {

// name in the default form of base: base alone, or base, a blank and a number, bare or in
// parentheses. The number part with its blank, or empty.
bool DefaultForm(const QString& name, const QString& base, QString& number) {
    if (base.isEmpty() || !name.startsWith(base))
        return false;
    static const QRegularExpression numbered(QStringLiteral("^ (\\d+|\\(\\d+\\))$"));
    number = name.mid(base.size());
    return number.isEmpty() || numbered.match(number).hasMatch();
}

int RenameIn(TStoreList& list, TTextBez key) {
    const QString now = Txt(key);
    int renamed = 0;
    for (const TBuiltInLanguage language : kBuiltInLanguages) {
        TText texts;
        texts.ReadBuiltIn(language);
        const QString base = texts.Get(key);
        if (base == now)
            continue;
        for (int i = 0; i < list.Count(); ++i) {
            TStoreData* item = list.Items(i);
            QString number;
            if (DefaultForm(item->Name(), base, number)) {
                item->SetName(now + number);
                ++renamed;
            }
        }
    }
    return renamed;
}

} // namespace

int RenameDefaultNames(TToolList& tools, TMaskenList& masks, TEbeneList& planes) {
    return RenameIn(tools, t_ToolDefName) + RenameIn(masks, t_MaskDefName) +
           RenameIn(planes, t_EbeneDefName);
}
