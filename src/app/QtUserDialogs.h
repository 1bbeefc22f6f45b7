#pragma once

#include "base/UserDialogs.h"

#include <QFileDialog>

#include <map>

class QWidget;

// The core's questions and messages as Qt dialogs over a parent window. File dialogs take the
// core's filters through QtFileFilter and remember, per set of filters, the entry the person
// chose last; a file to save typed without extension gets that entry's.
class TQtUserDialogs : public IUserDialogs {
public:
    explicit TQtUserDialogs(QWidget* parent) : FParent(parent) {}

    // Paints the window of parent at once, after a dialog over it has closed.
    static void RepaintBelow(QWidget* parent);

protected:
    TMsgButton DoAsk(TMsgKind kind, const QString& text, const std::vector<TMsgButton>& buttons,
                     TMsgButton defaultButton) override;
    bool DoInputQuery(const QString& caption, const QString& prompt, QString& value) override;
    QString DoChooseOpenFile(const QString& caption, const QString& folder,
                             const QString& filter) override;
    QStringList DoChooseOpenFiles(const QString& caption, const QString& folder,
                                  const QString& filter) override;
    QString DoChooseSaveFile(const QString& caption, const QString& fileName,
                             const QString& filter) override;
    QString DoChooseFolder(const QString& caption, const QString& folder) override;

private:
    // The file dialog (object name "FileDialog"); the chosen files, empty when cancelled.
    QStringList RunFileDialog(const QString& caption, const QString& start, const QString& filter,
                              QFileDialog::FileMode mode);
    // The extension a name typed without one gets under a dialog entry such as
    // "Bitmaps (*.bmp)": of several, the proposed name's, else the first; none for "*".
    static QString FilterSuffix(const QString& nameFilter, const QString& proposed);

    QWidget* FParent;
    std::map<QString, QString> FChosenFilters;
};
