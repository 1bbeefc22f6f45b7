/*
 * A menu of the controller's recent files, cleared and refilled by Rebuild, each entry opening its
 * file through OpenRecentFile.
 */
#include "app/RecentMenu.h"

#include "editor/DataModuleMain.h"
#include "editor/ProgramSettings.h"

#include <QDir>

TRecentMenu::TRecentMenu(TDataModuleMain& dm, QWidget* parent)
    : QMenu(QStringLiteral("Zuletzt geöffnet"), parent), FDm(dm) {
    setObjectName(QStringLiteral("MenuZuletzt"));
    Rebuild();
}

void TRecentMenu::Rebuild() {
    clear();
    const QStringList& files = FDm.ProgramSettings().RecentFiles().Files();
    for (qsizetype i = 0; i < files.size(); ++i) {
        // "&1 … &9, 1&0": a digit picks the entry; "&" in a file name is no accelerator.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
        QString shown = QDir::toNativeSeparators(files[i]);
        shown.replace(u'&', QStringLiteral("&&"));
        QAction* entry = addAction(number + u' ' + shown);
        // The lambda captures the path as stored, not the escaped and native-separator text that
        // is shown.
        const QString file = files[i];
        connect(entry, &QAction::triggered, this, [this, file] { FDm.OpenRecentFile(file); });
    }
    setEnabled(!files.isEmpty());
}
