// Mask import and export of TMaskOperations: black-and-white images of the depth map's size.
#include "masks/MaskOperations.h"

#include "base/Rasteriser.h"
#include "base/UserDialogs.h"
#include "files/PictureFile.h"
#include "masks/BitmapLayerMaske.h"
#include "masks/MaskenList.h"
#include "masks/Wizard.h"
#include "model/MaskSettings.h"
#include "texts/Text.h"

#include <QFileInfo>

namespace {
constexpr TColor32 clWhite = 0xFFFFFFFF;
constexpr TColor32 clBlack = 0xFF000000;
} // namespace

// Builds a white image of the raster's size and paints the working set black, outline and non-zero
// fill, so covered areas are black and open areas are white.
Bitmap32 TMaskOperations::MaskImage() const {
    const Bitmap32& raster = FOverlayMask.Bitmap();
    Bitmap32 image(raster.Width(), raster.Height(), clWhite);
    TRasteriser r(image);
    r.StrokePolygons(FOverlayMask.Polys(), clBlack); // 1 pixel, miter joins (limit 4), butt ends
    r.FillPolygons(FOverlayMask.Polys(), clBlack, TFillRule::frNonZero);
    return image;
}

bool TMaskOperations::ExportMaskFile(const QString& fileName, QString* error) const {
    return SavePictureFile(MaskImage(), fileName, error);
}

bool TMaskOperations::ExportMask() {
    QString fileName = FDialogs.ChooseSaveFile(
        Txt(t_MaskExportTitle), FExportFileName,
        QStringLiteral("PNG (*.png);;JPEG (*.jpg *.jpeg);;BMP (*.bmp);;TIFF (*.tif *.tiff);;"
                       "GIF (*.gif)"));
    if (fileName.isEmpty())
        return false;
    // A name without a suffix gets .png, which is the dialog's first filter.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".png");
    QString error;
    if (!ExportMaskFile(fileName, &error)) {
        FDialogs.ShowMessage(TMsgKind::mkError, error);
        return false;
    }
    return true;
}

void TMaskOperations::ImportMask() {
    FHost.SetProgress(0);
    ImportMaskFiles(FDialogs.ChooseOpenFiles(
        Txt(t_MaskImportTitle), QString(),
        Txt(t_FilterPictures) + QStringLiteral(" (*.jpg *.jpeg *.png *.bmp *.tif *.tiff)")));
}

int TMaskOperations::ImportMaskFiles(const QStringList& fileNames) {
    int made = 0;
    if (!fileNames.isEmpty()) {
        // Each file takes two steps, one before and one after loading, and two further steps are
        // left over. For example, 3 files give 100 / 8 = 12, so progress runs 12, 24, ..., 72 and
        // then 100. From 50 files on, the step is 0.
        const int step = 100 / (2 * int(fileNames.size()) + 2);
        int progress = 0;
        for (const QString& fileName : fileNames) {
            FHost.SetProgress(progress += step);
            Bitmap32 image;
            const bool loaded = LoadPictureFile(image, fileName);
            FHost.SetProgress(progress += step);
            if (!loaded) {
                // A picture that cannot be read makes no mask (it would come out all covered).
                FDialogs.ShowMessage(TMsgKind::mkError, FormatText(t_ErrorFileFomat, {fileName}));
                continue;
            }
            // White is the open area of an exported mask; negating the white regions covers
            // the black ones.
            FWizard.Import(image, clWhite, *FImportSettings);
            // Each readable file becomes a new mask entry named after the file.
            FMasks.NewItem(FMasks.NewName(QFileInfo(fileName).fileName()));
            ApplyMaskShape(medmo_View, true, 1);
            Negate();
            ++made;
        }
        FHost.SetProgress(100);
    }
    // The selector refresh and the progress reset to -1 also run when no file was chosen or none
    // could be read.
    FHost.RefreshMaskSelector();
    FHost.SetProgress(-1);
    // When neither the mask overlay nor the mask frame is checked, the host is asked to check them
    // and refresh the mask status.
    if (!FHost.MaskOverlayChecked() && !FHost.MaskFrameChecked()) {
        FHost.CheckMaskOverlayAndFrame();
        FHost.RefreshMaskStatus();
    }
    // Returns the number of files that became masks; unreadable files are not counted.
    return made;
}
