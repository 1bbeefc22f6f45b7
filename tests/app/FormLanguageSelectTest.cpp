/*
 * Tests the language choice window: its sorted list, the preselected entry, the add-language
 * button offered only on request, and the entry returned on close. It also checks that each
 * built-in language file holds a text for every control of the window.
 */
#include "app/FormLanguageSelect.h"
#include "app/ControlTextMapping.h"
#include "base/IniFile.h"
#include "texts/BuiltInLanguages.h"
#include "texts/ComponentTexts.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QPushButton* Button(TFormLanguageSelect& w, const char* name) {
    return w.findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

// The window lists the languages sorted, preselects one, offers "add language" only when asked
// to, hands the selected entry to it, and returns the entry selected when it closes.
TEST(FormLanguageSelect, ChoosingAndAddingALanguage) {
    TFormLanguageSelect w;
    QStringList added;
    w.SetOnNewLanguage([&](const QString& entry) { added << entry; });
    const QStringList languages = {"Englisch", "deutsch", "Latein"};
    for (const bool allowNew : {false, true}) {
        // ShowLanguageChoice is modal, so the checks and clicks are queued to run inside it.
        QTimer::singleShot(0, &w, [&] {
            auto* list = w.findChild<QComboBox*>("ComboBoxLangSelect");
            EXPECT_TRUE(w.IsLanguageChoiceShown());
            EXPECT_EQ(list->currentText(), QStringLiteral("Latein"));
            // "deutsch" comes before "Englisch", so the sort ignores case; index 1 is therefore
            // "Englisch".
            EXPECT_EQ(list->itemText(0), QStringLiteral("deutsch"));
            EXPECT_EQ(list->itemText(2), QStringLiteral("Latein"));
            EXPECT_EQ(Button(w, "ButtonNewLanguage")->isEnabled(), allowNew);
            list->setCurrentIndex(1);
            if (allowNew)
                Button(w, "ButtonNewLanguage")->click();
            Button(w, "ButtonApply")->click();
        });
        // Both rounds pick index 1, so both return "Englisch".
        EXPECT_EQ(w.ShowLanguageChoice(languages, "Latein", allowNew), QStringLiteral("Englisch"));
        EXPECT_FALSE(w.IsLanguageChoiceShown());
    }
    // Only the round with allowNew clicked the add button, so it was called once.
    EXPECT_EQ(added, QStringList({"Englisch"}));
    // An unknown language selects the first entry.
    w.UpdateLanguageChoice(languages, "Klingonisch");
    EXPECT_EQ(w.Selected(), QStringLiteral("deutsch"));
}

TEST(FormLanguageSelect, BothBuiltInLanguagesHoldItsTexts) {
    RegisterControlTextMapping();
    TFormLanguageSelect w;
    for (const TBuiltInLanguage language : kBuiltInLanguages) {
        TIniFile ini;
        ini.LoadFromData(BuiltInLanguageData(language));
        // On failure the message lists the missing text names.
        EXPECT_TRUE(MissingCompTexte(&w, ini).isEmpty())
            << MissingCompTexte(&w, ini).join(", ").toStdString();
    }
    TIniFile english;
    english.LoadFromData(BuiltInLanguageData(TBuiltInLanguage::blEnglisch));
    // Reading the English texts into the window should change its title and button texts.
    ReadCompTexte(&w, english);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Language"));
    EXPECT_EQ(Button(w, "ButtonNewLanguage")->text(), QStringLiteral("Add language"));
    EXPECT_EQ(Button(w, "ButtonNewLanguage")->toolTip(), QStringLiteral("Add Language"));
}
