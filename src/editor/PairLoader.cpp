#include "editor/PairLoader.h"

#include "base/MemoryPages.h"
#include "files/PictureFile.h"
#include "files/PictureSize.h"
#include "texts/Text.h"

#include <QFileInfo>

#include <exception>
#include <future>
#include <new>

namespace {

// The picture at the size the file's header names, its pixels not yet written; left empty when
// the header cannot be read or the memory is not there (the decoder then makes the picture, or
// says why it cannot).
void MakeReadyFor(const QString& file, Bitmap32& picture) {
    int width = 0, height = 0;
    if (!ReadPictureSize(file, width, height))
        return;
    try {
        picture.SetSizeUninitialized(width, height);
    } catch (const std::bad_alloc&) {
        picture.Delete();
    }
}

} // namespace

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
    // The mono picture takes longer to decode than the depth map to read, and a fifth of its
    // decode would go to faulting in the pages of the new picture: it is made at the size its
    // header names, and the depth map's thread has the kernel provide its pages before it reads
    // its own file. A header that names another size than the decoder finds only costs that
    // head start.
    MakeReadyFor(monoFile, newMono);
    TPictureLoadOptions monoOptions = beside;
    monoOptions.InPlace = true;
    void* const monoPages = newMono.Bits();
    const std::size_t monoBytes = newMono.PixelCount() * sizeof(TColor32);
    std::future<bool> depthRead = std::async(std::launch::async, [&] {
        ProvidePages(monoPages, monoBytes);
        const bool ok = LoadPictureFile(newDepth, depthFile, &depthError, beside);
        if (ok && withDepth)
            withDepth(newDepth);
        return ok;
    });
    bool monoOk = false;
    std::exception_ptr monoFailure;
    try {
        monoOk = LoadPictureFile(newMono, monoFile, &monoError, monoOptions);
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
