#include "editor/PairLoader.h"

#include "files/PictureFile.h"
#include "texts/Text.h"

#include <QFileInfo>

bool LoadImagePair(const QString& monoFile, const QString& depthFile, Bitmap32& mono,
                   Bitmap32& depth, IUserDialogs& dialogs) {
    Bitmap32 newDepth;
    Bitmap32 newMono;
    QString error;
    if (!LoadPictureFile(newDepth, depthFile, &error) ||
        !LoadPictureFile(newMono, monoFile, &error)) {
        dialogs.ShowMessage(TMsgKind::mkError, error);
        return false;
    }
    if (newMono.Width() != newDepth.Width() || newMono.Height() != newDepth.Height()) {
        dialogs.Ask(
            TMsgKind::mkError,
            FormatText(t_ErrorSize,
                       {QFileInfo(monoFile).fileName(), QString::number(newMono.Width()),
                        QString::number(newMono.Height()), QFileInfo(depthFile).fileName(),
                        QString::number(newDepth.Width()), QString::number(newDepth.Height())}),
            {TMsgButton::mbCancel}, TMsgButton::mbCancel);
        return false;
    }
    mono = std::move(newMono);
    depth = std::move(newDepth);
    return true;
}
