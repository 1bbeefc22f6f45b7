#include "app/QtUserDialogs.h"

#include "app/FileFilter.h"
#include "texts/IniHeader.h"

#include <QApplication>
#include <QFileInfo>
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
    QMessageBox box(IconOf(kind), TProgramInfo::Current().Name, text, QMessageBox::NoButton,
                    FParent);
    for (TMsgButton b : buttons)
        box.addButton(ToQt(b));
    box.setDefaultButton(ToQt(defaultButton));
    const int chosen = box.exec();
    RepaintBelow(FParent);
    for (TMsgButton b : buttons)
        if (chosen == ToQt(b))
            return b;
    return defaultButton;
}

bool TQtUserDialogs::DoInputQuery(const QString& caption, const QString& prompt, QString& value) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(FParent, caption, prompt, QLineEdit::Normal, value, &ok);
    RepaintBelow(FParent);
    if (ok)
        value = answer;
    return ok;
}

QStringList TQtUserDialogs::RunFileDialog(const QString& caption, const QString& start,
                                          const QString& filter, QFileDialog::FileMode mode) {
    QFileDialog dialog(FParent, caption, start, QtFileFilter(filter));
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setFileMode(mode);
    const bool save = mode == QFileDialog::AnyFile;
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without extension gets one of the chosen entry's, so that the writer
        // does not refuse it after the dialog has closed (and the overwrite question sees the
        // whole name).
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, start](const QString& entry) {
                             dialog.setDefaultSuffix(FilterSuffix(entry, start));
                         });
    }
    // The entry chosen last time in a dialog with these filters is chosen again.
    const QString key = dialog.nameFilters().join(QStringLiteral(";;"));
    if (const auto chosen = FChosenFilters.find(key); chosen != FChosenFilters.end())
        dialog.selectNameFilter(chosen->second);
    if (save)
        dialog.setDefaultSuffix(FilterSuffix(dialog.selectedNameFilter(), start));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    RepaintBelow(FParent);
    if (!accepted)
        return {};
    FChosenFilters[key] = dialog.selectedNameFilter();
    QStringList files = dialog.selectedFiles();
    // A desktop's own dialog may hand the name back as typed.
    const QString suffix = FilterSuffix(dialog.selectedNameFilter(), start);
    if (save && !suffix.isEmpty())
        for (QString& file : files)
            if (QFileInfo(file).suffix().isEmpty())
                file += u'.' + suffix;
    return files;
}

QString TQtUserDialogs::FilterSuffix(const QString& nameFilter, const QString& proposed) {
    // The extensions of the entry: "*.png *.tif" inside its parentheses.
    const qsizetype open = nameFilter.lastIndexOf(u'(');
    const qsizetype close = nameFilter.lastIndexOf(u')');
    QStringList suffixes;
    if (open >= 0 && close > open)
        for (const QString& p : nameFilter.mid(open + 1, close - open - 1).split(u' '))
            if (p.size() > 2 && p.startsWith(QStringLiteral("*.")) && !p.mid(2).contains(u'*') &&
                !p.contains(u'?'))
                suffixes << p.mid(2);
    // Of several, the one of the proposed name: a copy of a TIFF stays a TIFF under "All".
    const QString wanted = QFileInfo(proposed).suffix();
    for (const QString& suffix : suffixes)
        if (suffix.compare(wanted, Qt::CaseInsensitive) == 0)
            return suffix;
    return suffixes.value(0);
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
    const QString folderChosen = QFileDialog::getExistingDirectory(FParent, caption, folder);
    RepaintBelow(FParent);
    return folderChosen;
}

void TQtUserDialogs::RepaintBelow(QWidget* parent) {
    // What comes after a dialog (opening a large pair, saving) may keep the program busy for a
    // while: the window the dialog covered is painted now, not when the busy command ends.
    if (parent && parent->isVisible())
        parent->window()->repaint();
}
