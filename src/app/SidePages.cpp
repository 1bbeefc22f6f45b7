/*
 * Builds the right-hand tab widget from the controller's objects. The tool page holds placeholder
 * frames and the depth scale bound to the controller's legend. The view page holds four layer
 * panels, each bound to a TLayerPanelState owned by the controller. FPanels and FStates are filled
 * in the same index order (topo, mono, depth map, anaglyph), and ShowState pairs them by index.
 * The person's panel changes flow into the states through signals, while ShowState pushes the
 * states back into the panels and chooses which editor place shows.
 */
#include "app/SidePages.h"

#include "app/ColumnScrollArea.h"
#include "app/FrameEbene.h"
#include "app/FrameTiefe.h"
#include "editor/DataModuleMain.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// A framed place a later panel will fill: its name for the control paths and a grey note, so
// the page reads as unfinished rather than broken.
QFrame* NewPlace(QWidget* parent, const char* name, const QString& title, const QString& note) {
    // Parented to the page, so Qt deletes the frame along with it.
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(8, 6, 8, 6);
    auto* caption = new QLabel(title, frame);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    auto* text = new QLabel(note, frame);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: grey;"));
    column->addWidget(caption);
    column->addWidget(text);
    column->addStretch(1);
    return frame;
}

} // namespace

TSidePages::TSidePages(TDataModuleMain& dm, QWidget* parent) : QTabWidget(parent), FDm(dm) {
    setObjectName(QStringLiteral("PageControlRechts"));
    addTab(BuildToolPage(), QStringLiteral("Werkzeug"));
    addTab(BuildViewPage(), QStringLiteral("Ansicht"));
}

QWidget* TSidePages::BuildToolPage() {
    // On a small screen the page scrolls, so the whole depth scale (down to 255) and the panels
    // stay within reach.
    auto* scroll = new TColumnScrollArea(QStringLiteral("TabSheetWerkzeug"), this);
    auto* page = new QWidget(scroll);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);

    FPanelMesspunkte = NewPlace(page, "PanelMesspunkte", QStringLiteral("Messpunkte"),
                                QStringLiteral("Die Felder der acht Messpunkte erscheinen hier."));
    column->addWidget(FPanelMesspunkte);

    auto* row = new QHBoxLayout;
    auto* editors = new QVBoxLayout;
    FPanelToolAdfust = NewPlace(page, "PanelToolAdfust", QStringLiteral("Werkzeug"),
                                QStringLiteral("Die Einstellungen des Werkzeugs erscheinen hier."));
    FPanelEbeneAdjust =
        NewPlace(page, "PanelEbeneAdjust", QStringLiteral("Ebene"),
                 QStringLiteral("Die Einstellungen der bearbeiteten Ebene erscheinen hier."));
    // The plane editor starts hidden. Afterwards ShowState picks which of the two editor places
    // shows, from ToolEditView.
    FPanelEbeneAdjust->hide();
    // Both places get stretch 1, so whichever is visible takes the column's height.
    editors->addWidget(FPanelToolAdfust, 1);
    editors->addWidget(FPanelEbeneAdjust, 1);
    row->addLayout(editors, 1);

    FFrameTiefe = new TFrameTiefe(page);
    FFrameTiefe->setObjectName(QStringLiteral("FrameTiefe1"));
    FFrameTiefe->SetLegend(&FDm.TopoLegend());
    // With stretch 0 and top alignment, the depth scale keeps its own size beside the editors.
    row->addWidget(FFrameTiefe, 0, Qt::AlignTop);
    column->addLayout(row, 1);
    scroll->setWidget(page);
    return scroll;
}

QWidget* TSidePages::BuildViewPage() {
    auto* scroll = new TColumnScrollArea(QStringLiteral("TabSheetAnsicht"), this);
    auto* page = new QWidget(scroll);
    page->setObjectName(QStringLiteral("PanelEbenen"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 6, 6, 6);
    // This index order must match FStates below and the FrameEbeneTopo … FrameEbeneAnag accessors,
    // which read FPanels[0..3].
    FPanels[0] = AddPanel(page, FDm.FrameEbeneTopo(), &FDm.Topomap(), "ActionEbeneTopo_View");
    FPanels[1] = AddPanel(page, FDm.FrameEbeneMono(), &FDm.Monobild(), "ActionEbeneMono_View");
    // The depth-map panel gets no view action, so AddPanel skips SetViewAction for it.
    FPanels[2] = AddPanel(page, FDm.FrameEbeneTMap(), &FDm.Tiefenmap(), nullptr);
    FPanels[3] = AddPanel(page, FDm.FrameEbeneAnag(), &FDm.Anaglyphe(), "ActionEbeneAnag_View");
    FStates[0] = &FDm.FrameEbeneTopo();
    FStates[1] = &FDm.FrameEbeneMono();
    FStates[2] = &FDm.FrameEbeneTMap();
    FStates[3] = &FDm.FrameEbeneAnag();
    column->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

TFrameEbene* TSidePages::AddPanel(QWidget* page, TLayerPanelState& state, const Bitmap32* thumbnail,
                                  const char* viewAction) {
    // The third argument is true only for the panel whose state is named "FrameEbeneTopo".
    auto* panel = new TFrameEbene(state.Name(), state.HasViewButton(),
                                  state.Name() == QStringLiteral("FrameEbeneTopo"), page);
    panel->SetThumbnailBitmap(thumbnail);
    if (viewAction)
        panel->SetViewAction(FDm.Action(QString::fromLatin1(viewAction)));
    // State is captured by reference, so the controller's panel state must outlive the panel. An
    // opacity change also emits OverlayChanged so the view repaints; a line change below only
    // updates the state.
    connect(panel, &TFrameEbene::OpacityChanged, this, [this, &state](int position) {
        state.SetOpacity(position);
        emit OverlayChanged();
    });
    connect(panel, &TFrameEbene::LinesChanged, this,
            [&state](int position) { state.SetLines(position); });
    page->layout()->addWidget(panel);
    // Shows the state's current values once, after the panel is in the layout and connected.
    panel->ShowState(state);
    return panel;
}

void TSidePages::ShowState() {
    for (int i = 0; i < 4; ++i)
        FPanels[i]->ShowState(*FStates[i]);
    // Any edit view other than tev_Tool counts as plane editing and swaps the two editor places.
    const bool planeEdit = FDm.ToolEditView() != tev_Tool;
    FPanelEbeneAdjust->setVisible(planeEdit);
    FPanelToolAdfust->setVisible(!planeEdit);
}

void TSidePages::RefreshThumbnails() {
    // All four entries are filled by BuildViewPage, which the constructor runs.
    for (TFrameEbene* panel : FPanels)
        panel->RefreshThumbnail();
}
