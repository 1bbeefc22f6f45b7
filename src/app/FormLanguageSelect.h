#pragma once

#include "texts/LanguageSelect.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

// The language window: the languages whose files are present in a sorted drop-down list,
// "Übernehmen" to take the selected one, and "Sprache hinzufügen" to make a new language file
// from the selected language's texts (offered only when opened from the menu).
class TFormLanguageSelect : public QDialog, public ILanguageWindow {
    Q_OBJECT
public:
    explicit TFormLanguageSelect(QWidget* parent = nullptr);

    // Called with the selected entry when "Sprache hinzufügen" is clicked; typically
    // TLanguageSelect::NewLanguage.
    void SetOnNewLanguage(std::function<void(const QString&)> onNewLanguage) {
        FOnNewLanguage = std::move(onNewLanguage);
    }
    // The language of the selected entry (its file's name, "Deutsch" for German).
    QString Selected() const;
    // The entry's text: "German" for Deutsch in English, and so on.
    static QString ShownName(const QString& language);

    QString ShowLanguageChoice(const QStringList& languages, const QString& selected,
                               bool allowNewLanguage) override;
    bool IsLanguageChoiceShown() const override { return isVisible(); }
    void UpdateLanguageChoice(const QStringList& languages, const QString& selected) override;

private:
    QLabel* FPrompt;
    QLabel* FListLabel;
    QComboBox* FLanguages;
    QPushButton* FApply;
    QPushButton* FNewLanguage;
    std::function<void(const QString&)> FOnNewLanguage;
};
