#include "app/QtUserDialogs.h"

#include <QApplication>
#include <QFileDialog>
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

QString TQtUserDialogs::DoChooseOpenFile(const QString& caption, const QString& folder,
                                         const QString& filter) {
    return QFileDialog::getOpenFileName(FParent, caption, folder, filter);
}

QStringList TQtUserDialogs::DoChooseOpenFiles(const QString& caption, const QString& folder,
                                              const QString& filter) {
    return QFileDialog::getOpenFileNames(FParent, caption, folder, filter);
}

QString TQtUserDialogs::DoChooseSaveFile(const QString& caption, const QString& fileName,
                                         const QString& filter) {
    return QFileDialog::getSaveFileName(FParent, caption, fileName, filter);
}

QString TQtUserDialogs::DoChooseFolder(const QString& caption, const QString& folder) {
    return QFileDialog::getExistingDirectory(FParent, caption, folder);
}
