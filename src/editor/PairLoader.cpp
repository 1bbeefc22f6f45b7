#include "editor/PairLoader.h"

#include "files/PictureFile.h"
#include "texts/Text.h"

#include <QFileInfo>

#include <exception>
#include <future>

bool LoadImagePair(const QString& monoFile, const QString& depthFile, Bitmap32& mono,
                   Bitmap32& depth, IUserDialogs& dialogs, const TWithDepth& withDepth) {
    Bitmap32 newDepth;
    Bitmap32 newMono;
    // The two files decode at the same time, the depth map on a thread of its own. Both are read
    // to the end whatever happens to the other; the depth map's failure is the one shown when
    // both fail.
    QString depthError;
    QString monoError;
    const TPictureLoadOptions beside{1};
    std::future<bool> depthRead = std::async(std::launch::async, [&] {
        const bool ok = LoadPictureFile(newDepth, depthFile, &depthError, beside);
        if (ok && withDepth)
            withDepth(newDepth);
        return ok;
    });
    bool monoOk = false;
    std::exception_ptr monoFailure;
    try {
        monoOk = LoadPictureFile(newMono, monoFile, &monoError, beside);
    } catch (...) {
        monoFailure = std::current_exception();
    }
    const bool depthOk = depthRead.get(); // passes on the depth map's exception
    if (monoFailure)
        std::rethrow_exception(monoFailure);
    if (!depthOk || !monoOk) {
        dialogs.ShowMessage(TMsgKind::mkError, depthOk ? monoError : depthError);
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
