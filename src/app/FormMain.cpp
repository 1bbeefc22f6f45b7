#include "app/FormMain.h"

#include "base/Colour.h"
#include "editor/PairLoader.h"

#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <cmath>

namespace {
const char* kImageFilter = "Bilder (*.png *.jpg *.jpeg *.jps *.mpo *.tif *.tiff *.bmp *.gif);;"
                           "Alle Dateien (*)";
}

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("FormMain");
    FView = new TImageView(this);
    setCentralWidget(FView);
    FDepthLayer.SetBitmap(&FDepth);
    FMonoLayer.SetBitmap(&FMono);
    FMonoLayer.SetVisible(false);
    FView->AddLayer(&FDepthLayer);
    FView->AddLayer(&FMonoLayer);

    FStatusMouse = new QLabel(this);
    statusBar()->addWidget(FStatusMouse, 1);
    FView->SetMouseSink(this);

    CreateActions();
    connect(FView, &TImageView::ViewStatusChanged, this, [this](TViewStatus status) {
        FActionSizeFit->setChecked(status == vst_Fit);
        FActionSizeOrg->setChecked(status == vst_Org);
    });
    UpdateCaption();
    resize(1280, 900);
}

void TFormMain::CreateActions() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    FActionOpen = file->addAction(QStringLiteral("Mono-Bild + Tiefenmap öffnen..."));
    FActionOpen->setObjectName("ActionEinzelOpen");
    connect(FActionOpen, &QAction::triggered, this, &TFormMain::ChoosePair);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("Beenden"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    auto* sizeGroup = new QActionGroup(this);
    FActionSizeFit = view->addAction(QStringLiteral("An Fenstergröße anpassen"));
    FActionSizeFit->setObjectName("ActionSizeFit");
    FActionSizeFit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    FActionSizeFit->setCheckable(true);
    FActionSizeFit->setChecked(true);
    FActionSizeFit->setActionGroup(sizeGroup);
    connect(FActionSizeFit, &QAction::triggered, this, [this] { FView->SetViewStatus(vst_Fit); });
    FActionSizeOrg = view->addAction(QStringLiteral("Originalgröße (100%)"));
    FActionSizeOrg->setObjectName("ActionSizeOrg");
    FActionSizeOrg->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    FActionSizeOrg->setCheckable(true);
    FActionSizeOrg->setActionGroup(sizeGroup);
    connect(FActionSizeOrg, &QAction::triggered, this, [this] { FView->SetViewStatus(vst_Org); });
    view->addSeparator();
    FActionMonoView = view->addAction(QStringLiteral("Monobild anzeigen"));
    FActionMonoView->setObjectName("ActionEbeneMono_View");
    FActionMonoView->setShortcut(QKeySequence(Qt::Key_F2));
    FActionMonoView->setCheckable(true);
    connect(FActionMonoView, &QAction::toggled, this, [this](bool on) {
        FMonoLayer.SetVisible(on);
        FView->update();
    });

    QToolBar* bar = addToolBar(QStringLiteral("Werkzeuge"));
    bar->setObjectName("ToolBarMain");
    bar->addAction(FActionOpen);
    bar->addSeparator();
    bar->addAction(FActionSizeFit);
    bar->addAction(FActionSizeOrg);
    bar->addAction(FActionMonoView);
}

void TFormMain::ChoosePair() {
    const QString mono = Dialogs().ChooseOpenFile(QStringLiteral("Monobild öffnen"),
                                                  QFileInfo(FMonoFile).path(), kImageFilter);
    if (mono.isEmpty())
        return;
    const QString depth = Dialogs().ChooseOpenFile(QStringLiteral("Tiefenmap öffnen"),
                                                   QFileInfo(FDepthFile).path(), kImageFilter);
    if (depth.isEmpty())
        return;
    OpenPair(mono, depth);
}

bool TFormMain::OpenPair(const QString& monoFile, const QString& depthFile) {
    const bool ok = LoadImagePair(monoFile, depthFile, FMono, FDepth, Dialogs());
    if (ok) {
        FMonoFile = monoFile;
        FDepthFile = depthFile;
    } else if (FDepth.Empty()) {
        FMonoFile.clear();
        FDepthFile.clear();
    }
    FView->SetViewStatus(vst_Fit);
    FView->SetImageSize(QSize(FDepth.Width(), FDepth.Height()));
    UpdateCaption();
    return ok;
}

void TFormMain::UpdateCaption() {
    if (FDepth.Empty()) {
        setWindowTitle(QStringLiteral("Tessarin"));
        return;
    }
    setWindowTitle(QStringLiteral("Tessarin %1 (%2x%3)")
                       .arg(QFileInfo(FDepthFile).fileName())
                       .arg(FDepth.Width())
                       .arg(FDepth.Height()));
}

void TFormMain::ViewMouseMove(const TViewMouse& event) {
    ShowMousePosition(FView->Viewport().ToImage(event.Pos));
}

void TFormMain::ViewMouseLeave() {
    FStatusMouse->clear();
}

void TFormMain::ShowMousePosition(const QPointF& imagePos) {
    const int x = int(std::floor(imagePos.x()));
    const int y = int(std::floor(imagePos.y()));
    if (FDepth.Empty() || !FDepth.BoundsRect().Contains(x, y)) {
        FStatusMouse->clear();
        return;
    }
    FStatusMouse->setText(
        QStringLiteral("Maus: %1/%2 Tiefe: %3").arg(x).arg(y).arg(DepthOf(FDepth.Pixel(x, y))));
}
