/*
 * Connects the main window to the controller. The constructor builds only the image view and a
 * hidden label for the large brush tip. Bind runs once the controller exists: it adds the menus,
 * tool bars, splitter, side pages, view layers and mouse sinks, then BindActions, BindBitmaps and
 * BindPanels route the controller's actions, bitmap changes and brush notifications to repaints of
 * the view, thumbnails and preview. UpdateWindow runs as a step of the controller's UpdateActions
 * and pulls panels, pictures, texts and view status from it. Several methods return early while no
 * controller is bound.
 */
#include "app/FormMain.h"

#include "app/AutoSavePanel.h"
#include "app/BrushOptions.h"
#include "app/FormEditBatch.h"
#include "app/FormPreview.h"
#include "app/FrameEbene.h"
#include "app/FrameTiefe.h"
#include "app/ImageView.h"
#include "app/MainMenu.h"
#include "app/MainToolBar.h"
#include "app/MaskMergeWindow.h"
#include "app/MaskOptions.h"
#include "app/SidePages.h"
#include "app/StatusBarMain.h"
#include "app/ToolsBar.h"
#include "app/ViewInput.h"
#include "editor/DataModuleMain.h"
#include "editor/MaskActions.h"
#include "editor/PointerStatus.h"
#include "editor/ProgramStart.h"
#include "editor/ToolDispatch.h"
#include "editor/ToolLayers.h"
#include "editor/ToolOptionPanels.h"
#include "layers/PointerShapes.h"
#include "panels/PanelsWerkzeug.h"
#include "texts/ComponentRows.h"
#include "texts/IniHeader.h"
#include "widgets/ActionIcons.h"
#include "widgets/FlyoutButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>

namespace {

// TRect gives its size through Width() and Height(); QRect takes the origin plus that size.
QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// What the pointer shape needs to know of the active tool.
TPointerTool PointerToolOf(const TDataModuleMain& dm) {
    // Under the global lock the pointer shows no tool at all, whichever tool is chosen.
    if (dm.IsGlobalLock())
        return ptool_None;
    switch (dm.AktTool()) {
    case ttool_Unknown:
        return ptool_None;
    case ttool_Hand:
        return ptool_Hand;
    case ttool_Pipette:
        return ptool_Pipette;
    case ttool_MaskiereRahmen:
        return ptool_MaskRect;
    case ttool_MaskierePolygon:
        return ptool_MaskPolygon;
    // The magic wand and the fill share one pointer shape, and any tool not listed here falls to
    // ptool_Other.
    case ttool_MaskiereWizard:
    case ttool_MaskiereFill:
        return ptool_MaskSelect;
    default:
        return ptool_Other;
    }
}

// Gives an action a picture, unless it shows that one already (a new icon repaints every
// button and menu entry of the action).
void SetPicture(QAction* action, const QString& picture) {
    // The name last set is kept as a dynamic property on the action. UpdatePictures calls this on
    // every UpdateWindow, so a name that has not changed costs nothing.
    if (action->property("picture").toString() == picture)
        return;
    action->setProperty("picture", picture);
    action->setIcon(ActionIcon(picture));
}

} // namespace

// Builds only what exists before the controller: the view (the central widget until Bind moves it
// into the splitter) and the hidden brush-tip label.
TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(TProgramInfo::Current().Name);
    // The caption names the open pair (t_FormMainCaption).
    MarkLiveCaption(this);
    setWindowIcon(ApplicationIcon());
    setMinimumSize(MinWidth, MinHeight);
    FView = new TImageView(this);
    FView->setObjectName(QStringLiteral("ImgView"));
    // The brush tip, large, while its transparency or gradient is edited.
    FGradView = new QLabel(FView);
    FGradView->setObjectName(QStringLiteral("PanelGradAdjustView"));
    // The label stays 400×400 and scales the tip's pixmap to fill it, whatever the tip's own pixel
    // size.
    FGradView->setFixedSize(400, 400);
    FGradView->setScaledContents(true);
    FGradView->setFrameShape(QFrame::Box);
    FGradView->hide();
    setCentralWidget(FView);
}

TFormMain::~TFormMain() {
    // The controller outlives nothing of the window: its bitmaps must not call back into it.
    if (FDm) {
        // These are the eight bitmaps whose OnChange BindBitmaps sets, and each of those handlers
        // captures this window.
        for (Bitmap32* b : {&FDm->Tiefenmap(), &FDm->Monobild(), &FDm->Anaglyphe(), &FDm->Topomap(),
                            &FDm->StatusBitmap(), &FDm->SobelBitmap(), &FDm->OverlayMask().Bitmap(),
                            &FDm->TopoLegend()})
            b->OnChange = nullptr;
    }
}

// Must run exactly once, before the window is shown. Everything that refers to FToolBar,
// FToolsBar, FSidePages or FDm is created or set here.
void TFormMain::Bind(TDataModuleMain& dm, TFormPreview* preview, TMaskMergeWindow* merge,
                     TFormEditBatch* editBatch) {
    FDm = &dm;
    FPreview = preview;
    FMerge = merge;
    FEditBatch = editBatch;
    DecorateActions(&dm);
    BuildMainMenu(*menuBar(), dm);

    // The options bar sits on its own row under the main bar because of the break between them.
    FToolBar = new TMainToolBar(dm, this);
    addToolBar(Qt::TopToolBarArea, FToolBar);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, FToolBar->OptionsBar());
    FToolsBar = new TToolsBar(dm.Actions(), this);
    addToolBar(Qt::LeftToolBarArea, FToolsBar);
    FStatusBar = new TStatusBarMain(this);
    setStatusBar(FStatusBar);

    // The view and the side pages share the centre; the side keeps its width when the window
    // grows, the picture takes the rest.
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("SplitterMain"));
    split->setChildrenCollapsible(false);
    // Releases the view from the window without deleting it; setCentralWidget would otherwise
    // delete the previous central widget when the splitter takes its place.
    takeCentralWidget();
    split->addWidget(FView);
    FSidePages = new TSidePages(dm, split);
    split->addWidget(FSidePages);
    // Stretch 1 for the view and 0 for the side pages puts all extra width into the picture.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    setCentralWidget(split);

    // The picture's layers, above them the tools' layers; the tools' markers on the depth
    // scale.
    for (TViewLayer* layer : dm.Layers().InDrawingOrder())
        FView->AddLayer(layer);
    TToolLayers& tools = dm.ToolDispatch().Layers();
    for (TViewLayer* layer : tools.InDrawingOrder())
        FView->AddLayer(layer);
    TFrameTiefe* scale = FSidePages->FrameTiefe();
    for (TViewLayer* layer : tools.ScaleLayers())
        scale->AddLayer(layer);
    // The first callback maps a layer area through the view's current viewport. The second maps it
    // through a default TViewport onto the depth scale and grows the rectangle by one pixel on
    // each side.
    tools.SetOnInvalidate(
        [this](const TLayerArea& area) {
            FView->InvalidateViewRect(area.ToWidget(FView->Viewport()));
        },
        [scale](const TLayerArea& area) {
            scale->update(area.ToWidget(TViewport()).toAlignedRect().adjusted(-1, -1, 1, 1));
        });
    // The window owns both input handlers; the view and the depth scale get only raw pointers to
    // them as mouse sinks.
    FViewInput = std::make_unique<TViewInput>(dm, *FView);
    FView->SetMouseSink(FViewInput.get());
    FDepthScaleInput = std::make_unique<TDepthScaleInput>(dm);
    FSidePages->FrameTiefe()->SetMouseSink(FDepthScaleInput.get());
    // The tool, plane and measurement-point panels in the places of the "Werkzeug" page.
    auto* panels =
        new TPanelsWerkzeug(dm, FSidePages->PanelMesspunkte(), FSidePages->PanelToolAdfust(),
                            FSidePages->PanelEbeneAdjust());
    // The first callback gives the visible image part: the view's rectangle in image coordinates,
    // clipped to the depth map. For a 1000×800 map zoomed out, that is at most (0,0)–(1000,800).
    // The second centres the view on a point and lets the preview follow.
    panels->BindView(
        [this] {
            const QRectF shown = FView->Viewport().ToImage(QRectF(FView->rect())) &
                                 QRectF(0, 0, FDm->Tiefenmap().Width(), FDm->Tiefenmap().Height());
            return TFloatRect{float(shown.left()), float(shown.top()), float(shown.right()),
                              float(shown.bottom())};
        },
        [this](const TFloatPoint& p) {
            FView->CentreOn(QPointF(p.X, p.Y));
            if (FPreview)
                FPreview->StartSynchronisation();
        });

    // These run after the view, bars and side pages exist, since their handlers use FView,
    // FToolBar and FSidePages.
    BindActions();
    BindBitmaps();
    BindPanels();
    setAcceptDrops(true);
    // Each subscription ends with the vector when the window is destroyed.
    FSubscriptions.push_back(dm.AddUpdateActionsStep([this] { UpdateWindow(); }));
    // The merge window gets the new mask list together with the main selector's index, so it can
    // fall back to that position.
    FSubscriptions.push_back(dm.AddMaskListHandler([this] {
        FToolBar->MaskOptions()->UpdateMaskList();
        if (FMerge)
            FMerge->UpdateMasks(FDm->MaskenList(),
                                FToolBar->MaskOptions()->ComboBoxMasken()->currentIndex());
    }));
    FSubscriptions.push_back(dm.AddStateLoadedHandler([this] { UpdateWindow(); }));
    // No pointer over the picture yet.
    ShowMouseStatus(dm.ToolDispatch().MouseStatusAt(TFloatPoint{-1, -1}));
    // Shows the controller's state once before any UpdateActions step has run.
    UpdateWindow();
}

void TFormMain::BindActions() {
    TDataModuleMain& dm = *FDm;
    TActionTable& a = dm.Actions();
    const auto sync = [this] {
        if (FPreview)
            FPreview->StartSynchronisation();
    };
    // The handler switches the view only when the action is checked; unchecking leaves the view as
    // it is. The preview is resynchronised either way.
    a.SetHandler(QStringLiteral("ActionSizeFit"), [this, sync] {
        if (FDm->Action(QStringLiteral("ActionSizeFit"))->isChecked())
            FView->SetViewStatus(vst_Fit);
        sync();
    });
    a.SetHandler(QStringLiteral("ActionSizeOrg"), [this, sync] {
        if (FDm->Action(QStringLiteral("ActionSizeOrg"))->isChecked())
            FView->SetViewStatus(vst_Org);
        sync();
    });
    // The preview actions get handlers only when a preview window was bound; the preview then
    // shows the anaglyph and follows every change of the main view.
    if (FPreview) {
        a.SetHandler(QStringLiteral("ActionPreviewAutoZoom"), [this] {
            FPreview->SetAutoZoom(
                FDm->Action(QStringLiteral("ActionPreviewAutoZoom"))->isChecked());
        });
        a.SetHandler(QStringLiteral("ActionPreviewSynchrBereich"), [this] {
            FPreview->SetSynchrBereich(
                FDm->Action(QStringLiteral("ActionPreviewSynchrBereich"))->isChecked());
        });
        FPreview->SetBitmap(&dm.Anaglyphe());
        FPreview->SetMainView(FView);
        connect(FView, &TImageView::ViewChanged, FPreview, &TFormPreview::StartSynchronisation);
    }
    // A status the view takes on by itself, such as after a zoom, is reported back to the
    // controller.
    connect(FView, &TImageView::ViewStatusChanged, this,
            [this](TViewStatus status) { FDm->SetViewStatus(status); });
}

void TFormMain::BindBitmaps() {
    TDataModuleMain& dm = *FDm;
    const auto invalidate = [this](const TRect& r) { FView->InvalidateImageRect(ToQRect(r)); };
    // The view is resized only while it is visible and its size differs from the map's. This keeps
    // the empty size that SetViewVisible(false) set.
    dm.Tiefenmap().OnChange = [this, invalidate](const TRect& r) {
        const QSize size(FDm->Tiefenmap().Width(), FDm->Tiefenmap().Height());
        if (FDm->ViewVisible() && size != FView->ImageSize())
            FView->SetImageSize(size);
        invalidate(r);
        FSidePages->FrameEbeneTMap()->RefreshThumbnail();
    };
    dm.Monobild().OnChange = [this, invalidate](const TRect& r) {
        invalidate(r);
        FSidePages->FrameEbeneMono()->RefreshThumbnail();
    };
    dm.Anaglyphe().OnChange = [this, invalidate](const TRect& r) {
        invalidate(r);
        FSidePages->FrameEbeneAnag()->RefreshThumbnail();
        if (FPreview)
            FPreview->PictureChanged(ToQRect(r));
    };
    dm.Topomap().OnChange = [this, invalidate](const TRect& r) {
        invalidate(r);
        FSidePages->FrameEbeneTopo()->RefreshThumbnail();
    };
    // Status, Sobel and overlay-mask bitmaps have no thumbnail and only repaint their part of the
    // view.
    for (Bitmap32* b : {&dm.StatusBitmap(), &dm.SobelBitmap(), &dm.OverlayMask().Bitmap()})
        b->OnChange = invalidate;
    // The legend is drawn only on the depth scale, so its top ScaleHeight rows are repainted
    // whatever the changed rectangle.
    dm.TopoLegend().OnChange = [this](const TRect&) {
        FSidePages->FrameTiefe()->InvalidateRows(0, TFrameTiefe::ScaleHeight);
    };
}

void TFormMain::BindPanels() {
    connect(FToolBar->MaskOptions(), &TMaskOptions::ViewLayersChanged, FView,
            qOverload<>(&QWidget::update));
    connect(FToolBar->BrushOptions(), &TBrushOptions::GradViewRequested, this,
            &TFormMain::ShowGradView);
    connect(FSidePages, &TSidePages::OverlayChanged, FView, qOverload<>(&QWidget::update));
    // The brush fields, the thumbnail and the large tip follow every change of the brush,
    // also one made by dragging its size on the picture.
    TPinselData& pinsel = FDm->PinselData();
    // The handler already set is kept and called first, so the controller's own reaction happens
    // before the window shows the new values.
    const TNotifyEvent applyPinsel = pinsel.OnChange();
    pinsel.SetOnChange(TNotifyEvent(this, 1, [this, applyPinsel](TObject* sender) {
        applyPinsel(sender);
        FToolBar->BrushOptions()->ShowSettings();
        // The large tip is redrawn only while it is shown; a hidden label is left alone.
        if (FGradView->isVisible())
            ShowGradView(true);
    }));
    TEdgefillersData& edge = FDm->EdgefillersData();
    const TNotifyEvent applyEdge = edge.OnChange();
    edge.SetOnChange(TNotifyEvent(this, 2, [this, applyEdge](TObject* sender) {
        applyEdge(sender);
        FToolBar->BrushOptions()->ShowSettings();
    }));
}

void TFormMain::ShowGradView(bool shown) {
    if (shown) {
        // copy() gives the pixmap its own pixels, so later changes to the mask bitmap do not reach
        // it until the next call.
        FGradView->setPixmap(
            QPixmap::fromImage(FDm->PinselMask().BmpPinselMask().AsQImage().copy()));
        PlaceGradView();
        // Raised above the view's other children so that nothing covers the tip.
        FGradView->raise();
    }
    FGradView->setVisible(shown);
}

void TFormMain::PlaceGradView() {
    // Centred in the view. A view narrower than the label gives a negative offset: width 300 puts
    // the label at x = (300 − 400) / 2 = −50.
    FGradView->move((FView->width() - FGradView->width()) / 2,
                    (FView->height() - FGradView->height()) / 2);
}

void TFormMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Keeps the tip centred after the window changes size.
    PlaceGradView();
}

void TFormMain::SetProgress(int value, bool visible) {
    // Before Bind there is no tool bar and the progress is dropped.
    if (!FToolBar)
        return;
    FToolBar->AutoSave()->SetProgress(value, visible);
    // Long work runs on this thread: the bar is painted now, while the work goes on, without
    // letting other events in that could start a second command in the middle of the first.
    FToolBar->AutoSave()->repaint();
}

void TFormMain::SetAutoSaveStatus(const QString& text) {
    if (FToolBar)
        FToolBar->AutoSave()->SetStatus(text);
}

void TFormMain::SetViewVisible(bool visible) {
    if (!FDm)
        return;
    const Bitmap32& depth = FDm->Tiefenmap();
    // An empty image size makes the view show nothing; when visible, the size follows the depth
    // map.
    FView->SetImageSize(visible ? QSize(depth.Width(), depth.Height()) : QSize());
    FView->update();
}

void TFormMain::ScrollView(const QPointF& delta) {
    // Panning frees a fitted picture; the scale stays as it is.
    if (FView->ViewStatus() == vst_Fit)
        FView->SetViewStatus(vst_Scl);
    FView->ScrollBy(delta);
}

void TFormMain::SetPointerPos(const QPointF& viewPos) {
    // viewPos is in the view's own coordinates and is mapped to screen coordinates for the global
    // cursor.
    QCursor::setPos(FView->mapToGlobal(viewPos.toPoint()));
}

void TFormMain::SetViewCursor(TMouseUsage usage, TMaskEditModus mode) {
    // The shape comes from the tool (or none under the global lock), the pointer's use and the
    // mask edit mode together.
    if (FDm)
        FView->setCursor(PointerCursor(PointerShapeOf(PointerToolOf(*FDm), usage, mode)));
}

void TFormMain::ShowMouseStatus(const TMouseStatus& status) {
    TPointerStatus shown;
    // A negative depth means the pointer is off the picture; Bind starts with the status at (−1,
    // −1) for this reason.
    shown.OnImage = status.Tiefe >= 0;
    shown.Depth = status.Tiefe;
    shown.DepthColour = status.TiefeColor;
    shown.MonoColour = status.BildColor;
    shown.LabelMaus = status.Maus;
    shown.LabelFarbe = status.Farbe;
    FStatusBar->ShowPointer(shown);
    if (status.Tiefe >= 0)
        FSidePages->FrameTiefe()->SetPointerDepth(status.Tiefe);
    else
        FSidePages->FrameTiefe()->HidePointerDepth();
}

// Runs on every UpdateActions step and after a state is loaded. Open flyouts are closed on each
// run, and the overlay repaint comes last, after the pictures and view status are set.
void TFormMain::UpdateWindow() {
    if (!FDm)
        return;
    TDataModuleMain& dm = *FDm;
    const TToolOptionPanels panels =
        ToolOptionPanelsFor(dm.AktTool(), dm.MaskSettings().WizardFillMode());
    FToolBar->MaskOptions()->ShowTool(panels);
    FToolBar->BrushOptions()->ShowTool(panels);
    FToolBar->MaskOptions()->ShowSettings();
    FToolBar->BrushOptions()->ShowSettings();
    FToolsBar->FlyoutMaske()->HideFlyout();
    FToolsBar->FlyoutEdgefillers()->HideFlyout();
    FSidePages->ShowState();
    UpdatePictures();
    FStatusBar->SetMaskText(dm.MaskActions().MaskStatusText());
    // Any debug text is cleared on each update.
    FStatusBar->SetDebugText(QString());
    UpdateViewStatus();
    RepaintIfOverlaysChanged();
}

void TFormMain::ShowTexts() {
    if (FToolBar)
        FToolBar->MaskOptions()->ShowTexts();
    // The plane handles draw their corner names in the language of the moment; the pointer's
    // status shows again when the pointer next moves over the picture.
    FView->update();
    // Empty bitmaps at (−1, −1) give an off-picture status, so the labels reappear in the new
    // language without a depth value.
    FStatusBar->ShowPointer(PointerStatusAt(Bitmap32(), Bitmap32(), QPointF(-1, -1)));
}

void TFormMain::UpdatePictures() {
    TDataModuleMain& dm = *FDm;
    const auto action = [&dm](const char* name) { return dm.Action(QString::fromLatin1(name)); };
    // The flyout buttons show the chosen tool's own picture: a tinted one would look pressed
    // while another tool is in use.
    SetPicture(action("ActionFlyoutMaske"), ActionIconName(dm.MaskActions().FlyoutActionName()));
    // The edge-filler button shows the edge filler whose caption it took.
    QString edge = QStringLiteral("ActionEdgefillersLR");
    // The flyout's caption is compared with each of the three edge-filler actions; when none
    // matches, the picture for both sides (LR) stays.
    for (const char* name : {"ActionEdgefillersL_", "ActionEdgefillersLR", "ActionEdgefillers_R"})
        if (action(name)->text() == action("ActionFlyoutEdgefillers")->text())
            edge = QString::fromLatin1(name);
    SetPicture(action("ActionFlyoutEdgefillers"), ActionIconName(edge));
    SetPicture(action("ActionEbeneMono_View"),
               TFrameEbene::StatusPicture(dm.FrameEbeneMono().OverlayViewStatus()));
    SetPicture(action("ActionEbeneAnag_View"),
               TFrameEbene::StatusPicture(dm.FrameEbeneAnag().OverlayViewStatus()));
    SetPicture(action("ActionEbeneTopo_View"),
               TFrameEbene::StatusPicture(dm.FrameEbeneTopo().OverlayViewStatus()));
    // The smoothing picture follows the setting of the mask currently selected in the list.
    const bool smooth = dm.MaskenList().Item()->FillEdgeSoothing();
    SetPicture(action("ActionFillEdgeSmoothing"),
               smooth ? QStringLiteral("fill_smooth_on") : QStringLiteral("fill_smooth_off"));
}

void TFormMain::UpdateViewStatus() {
    const TViewStatus wanted = FDm->ViewStatus();
    // Only Fit and Org are forced on the view; any other wanted status leaves the view's own scale
    // and position alone.
    if ((wanted == vst_Fit || wanted == vst_Org) && FView->ViewStatus() != wanted)
        FView->SetViewStatus(wanted);
}

void TFormMain::RepaintIfOverlaysChanged() {
    QString signature;
    // The signature records each layer's visibility and, for bitmap layers, opacity, in drawing
    // order. A visible bitmap layer followed by a hidden other layer gives "1:<opacity> 0:0 ".
    for (const TViewLayer* layer : FView->Layers()) {
        const auto* bitmapLayer = dynamic_cast<const TBitmapLayer*>(layer);
        signature += QString::number(layer->Visible()) + QLatin1Char(':') +
                     QString::number(bitmapLayer ? bitmapLayer->Opacity() : 0) + QLatin1Char(' ');
    }
    // An unchanged signature means no overlay changed, and no repaint is made.
    if (signature == FOverlaySignature)
        return;
    FOverlaySignature = signature;
    FView->update();
}

void TFormMain::FileDropped(const QString& fileName) {
    if (!FDm || fileName.isEmpty())
        return;
    // Both steps can happen: a .dmap file dropped while the batch editor is shown is inserted
    // there and also opened.
    if (FEditBatch && FEditBatch->isVisible())
        FEditBatch->InsertText(fileName);
    if (IsWorkStateFile(fileName))
        FDm->LoadDMap(fileName);
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // Once the controller has terminated, the close goes ahead without asking CloseQuery.
    if (FDm && !FDm->Terminated() && !FDm->CloseQuery(true)) {
        event->ignore();
        return;
    }
    event->accept();
    // The program ends with its main window: no other window stays on screen (the preview is a
    // window of its own), and the message loop ends even if one of them would not close.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    QCoreApplication::quit();
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show runs the start-up handler; later shows, such as after restoring from
    // minimised, do nothing more.
    if (FShown)
        return;
    FShown = true;
    if (FOnFirstShow)
        FOnFirstShow();
}

void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted here; FileDropped decides what to do with the file.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    event->acceptProposedAction();
    // Only the first of several dropped files counts.
    FileDropped(urls.first().toLocalFile());
}
