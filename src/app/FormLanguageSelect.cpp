/*
 * Builds the language window and fills its list from language identifiers. Each entry shows a name
 * fitting the current language but carries the identifier as item data, which Selected returns;
 * ShowLanguageChoice fills the list, enables the add button only when asked, runs the window
 * modally and returns that identifier. The add button hands the current identifier to
 * FOnNewLanguage when one is set.
 */
#include "app/FormLanguageSelect.h"

#include "base/DialogHold.h"
#include "texts/BuiltInLanguages.h"
#include "texts/Text.h"

#include <QCollator>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

// Sets the object name and returns the widget with its own type, so creation and naming fit in one
// expression.
template <class W> W* Named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TFormLanguageSelect::TFormLanguageSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormLanguageSelect"));
    setWindowTitle(QStringLiteral("Sprachauswahl"));
    // The hints stay English in every language, so that someone who cannot read the current
    // language still finds the way back.
    FPrompt = Named(new QLabel(QStringLiteral("Bitte wählen Sie eine Sprache für die "
                                              "Programmoberfläche aus:"),
                               this),
                    "LabelPrompt");
    FPrompt->setToolTip(QStringLiteral("Please select a language for the program interface: "));
    FListLabel = Named(new QLabel(QStringLiteral("Sprache:"), this), "LabelLanguage");
    FListLabel->setToolTip(QStringLiteral("Language:"));
    FLanguages = Named(new QComboBox(this), "ComboBoxLangSelect");
    FLanguages->setMinimumContentsLength(16);
    FListLabel->setBuddy(FLanguages);
    FApply = Named(new QPushButton(QStringLiteral("Übernehmen"), this), "ButtonApply");
    FApply->setToolTip(QStringLiteral("Apply"));
    FApply->setDefault(true);
    FNewLanguage =
        Named(new QPushButton(QStringLiteral("Sprache hinzufügen"), this), "ButtonNewLanguage");
    FNewLanguage->setToolTip(QStringLiteral("Add Language"));
    // Stays disabled until ShowLanguageChoice is called with allowNewLanguage.
    FNewLanguage->setEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(FPrompt, 0, 0, 1, 2);
    grid->addWidget(FListLabel, 1, 0);
    grid->addWidget(FLanguages, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FNewLanguage);
    buttons->addStretch(1);
    buttons->addWidget(FApply);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(FApply, &QPushButton::clicked, this, &QDialog::accept);
    connect(FNewLanguage, &QPushButton::clicked, this, [this] {
        if (FOnNewLanguage)
            FOnNewLanguage(Selected());
    });
}

QString TFormLanguageSelect::Selected() const {
    // The item data, not the shown text; with an empty list there is no current item and the
    // result is empty.
    return FLanguages->currentData().toString();
}

QString TFormLanguageSelect::ShownName(const QString& language) {
    // The built-in languages by their names in the language shown; a language of the person's
    // own by the name of its file.
    if (language == BuiltInLanguageName(TBuiltInLanguage::blDeutsch))
        return Txt(t_LanguageDeutsch);
    if (language == BuiltInLanguageName(TBuiltInLanguage::blEnglisch))
        return Txt(t_LanguageEnglisch);
    return language;
}

void TFormLanguageSelect::UpdateLanguageChoice(const QStringList& languages,
                                               const QString& selected) {
    std::vector<std::pair<QString, QString>> entries; // shown name, language
    for (const QString& language : languages)
        entries.emplace_back(ShownName(language), language);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sorted by shown name, case-insensitively in the locale's collation order, so the order can
    // change with the interface language.
    std::sort(entries.begin(), entries.end(),
              [&collator](const auto& a, const auto& b) { return collator(a.first, b.first); });
    FLanguages->clear();
    // If selected is not among the languages, the first entry after sorting becomes current; if it
    // appears twice, the later entry wins.
    int current = 0;
    for (const auto& [shown, language] : entries) {
        if (language == selected)
            current = FLanguages->count();
        FLanguages->addItem(shown, language);
    }
    FLanguages->setCurrentIndex(current);
}

QString TFormLanguageSelect::ShowLanguageChoice(const QStringList& languages,
                                                const QString& selected, bool allowNewLanguage) {
    UpdateLanguageChoice(languages, selected);
    FNewLanguage->setEnabled(allowNewLanguage);
    const TDialogHold hold; // the program's timers wait while the window is open
    // The result of exec is not used: however the window is closed, the entry current at that
    // moment is returned.
    exec();
    return Selected();
}
