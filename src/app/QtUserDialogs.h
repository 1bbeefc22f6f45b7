#pragma once

#include "base/UserDialogs.h"

class QWidget;

// The core's questions and messages as Qt dialogs over a parent window.
class TQtUserDialogs : public IUserDialogs {
public:
    explicit TQtUserDialogs(QWidget* parent) : FParent(parent) {}

    TMsgButton Ask(TMsgKind kind, const QString& text, const std::vector<TMsgButton>& buttons,
                   TMsgButton defaultButton) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
    QString ChooseOpenFile(const QString& caption, const QString& folder,
                           const QString& filter) override;
    QStringList ChooseOpenFiles(const QString& caption, const QString& folder,
                                const QString& filter) override;
    QString ChooseSaveFile(const QString& caption, const QString& fileName,
                           const QString& filter) override;
    QString ChooseFolder(const QString& caption, const QString& folder) override;

private:
    QWidget* FParent;
};
