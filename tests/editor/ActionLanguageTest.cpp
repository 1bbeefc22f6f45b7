/*
 * Checks the built-in language files against the controller's actions. A bare QObject named like
 * the controller gets its actions from TActionTable, and each built-in language is parsed and
 * checked for missing caption or hint keys. Reading the German file must leave every caption as
 * built, while reading the English file afterwards must replace captions and a tooltip.
 */
#include "base/IniFile.h"
#include "editor/ActionTable.h"
#include "texts/BuiltInLanguages.h"
#include "texts/ComponentTexts.h"

#include <QAction>
#include <QObject>

#include <gtest/gtest.h>

namespace {

// Each call parses the embedded data into a fresh TIniFile, so every read below starts from the
// unchanged file content.
TIniFile BuiltIn(TBuiltInLanguage language) {
    TIniFile ini;
    ini.LoadFromData(BuiltInLanguageData(language));
    return ini;
}

} // namespace

// Every caption and hint of the controller's actions is in both built-in language files, and
// the German file says what the program says without one.
TEST(ActionLanguage, BuiltInFilesHoldEveryActionText) {
    QObject controller;
    controller.setObjectName("DataModuleMain");
    TActionTable actions(&controller);
    for (const TBuiltInLanguage language : kBuiltInLanguages) {
        const QStringList missing = MissingCompTexte(&controller, BuiltIn(language));
        EXPECT_TRUE(missing.isEmpty()) << BuiltInLanguageName(language).toStdString() << ": "
                                       << missing.join(", ").toStdString();
    }
    // The captions are collected in findChildren order before and after reading, and the lists are
    // compared in order, so any German text that differs from the built-in caption shows up as a
    // mismatch.
    QStringList before;
    for (const QAction* a : controller.findChildren<QAction*>())
        before << a->text();
    ReadCompTexte(&controller, BuiltIn(TBuiltInLanguage::blDeutsch));
    QStringList after;
    for (const QAction* a : controller.findChildren<QAction*>())
        after << a->text();
    EXPECT_EQ(after, before);

    // The English file is read over the German captions, so these expectations show that its texts
    // replace those already set.
    ReadCompTexte(&controller, BuiltIn(TBuiltInLanguage::blEnglisch));
    EXPECT_EQ(actions.Get("ActionUndo")->text(), QStringLiteral("Undo"));
    EXPECT_EQ(actions.Get("ActionSizeFit")->text(), QStringLiteral("Fit to window"));
    EXPECT_EQ(actions.Get("ActionEinzelOpen")->text(),
              QStringLiteral("Open mono image + depth map..."));
    EXPECT_EQ(actions.Get("ActionFill")->toolTip(),
              QStringLiteral("Fill a masked area with the current tool settings"));
}
