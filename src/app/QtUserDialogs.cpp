#include "app/QtUserDialogs.h"

#include "app/FileFilter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QMessageBox::StandardButton ToQt(TMsgButton b) {
    switch (b) {
    case TMsgButton::mbOK:
        return QMessageBox::Ok;
    case TMsgButton::mbCancel:
        return QMessageBox::Cancel;
    case TMsgButton::mbYes:
        return QMessageBox::Yes;
    case TMsgButton::mbNo:
        return QMessageBox::No;
    case TMsgButton::mbAbort:
        return QMessageBox::Abort;
    case TMsgButton::mbRetry:
        return QMessageBox::Retry;
    case TMsgButton::mbIgnore:
        return QMessageBox::Ignore;
    case TMsgButton::mbAll:
        return QMessageBox::YesToAll;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(TMsgKind kind) {
    switch (kind) {
    case TMsgKind::mkInformation:
        return QMessageBox::Information;
    case TMsgKind::mkWarning:
        return QMessageBox::Warning;
    case TMsgKind::mkError:
        return QMessageBox::Critical;
    case TMsgKind::mkConfirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

TMsgButton TQtUserDialogs::DoAsk(TMsgKind kind, const QString& text,
                                 const std::vector<TMsgButton>& buttons, TMsgButton defaultButton) {
    QMessageBox box(IconOf(kind), QApplication::applicationDisplayName(), text,
                    QMessageBox::NoButton, FParent);
    for (TMsgButton b : buttons)
        box.addButton(ToQt(b));
    box.setDefaultButton(ToQt(defaultButton));
    const int chosen = box.exec();
    for (TMsgButton b : buttons)
        if (chosen == ToQt(b))
            return b;
    return defaultButton;
}

bool TQtUserDialogs::DoInputQuery(const QString& caption, const QString& prompt, QString& value) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(FParent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = answer;
    return ok;
}

QStringList TQtUserDialogs::RunFileDialog(const QString& caption, const QString& start,
                                          const QString& filter, QFileDialog::FileMode mode) {
    QFileDialog dialog(FParent, caption, start, QtFileFilter(filter));
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setFileMode(mode);
    if (mode == QFileDialog::AnyFile)
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The entry chosen last time in a dialog with these filters is chosen again.
    const QString key = dialog.nameFilters().join(QStringLiteral(";;"));
    if (const auto chosen = FChosenFilters.find(key); chosen != FChosenFilters.end())
        dialog.selectNameFilter(chosen->second);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    FChosenFilters[key] = dialog.selectedNameFilter();
    return dialog.selectedFiles();
}

QString TQtUserDialogs::DoChooseOpenFile(const QString& caption, const QString& folder,
                                         const QString& filter) {
    return RunFileDialog(caption, folder, filter, QFileDialog::ExistingFile).value(0);
}

QStringList TQtUserDialogs::DoChooseOpenFiles(const QString& caption, const QString& folder,
                                              const QString& filter) {
    return RunFileDialog(caption, folder, filter, QFileDialog::ExistingFiles);
}

QString TQtUserDialogs::DoChooseSaveFile(const QString& caption, const QString& fileName,
                                         const QString& filter) {
    return RunFileDialog(caption, fileName, filter, QFileDialog::AnyFile).value(0);
}

QString TQtUserDialogs::DoChooseFolder(const QString& caption, const QString& folder) {
    return QFileDialog::getExistingDirectory(FParent, caption, folder);
}
