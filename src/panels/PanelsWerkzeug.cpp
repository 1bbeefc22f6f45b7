#include "panels/PanelsWerkzeug.h"

#include "editor/DataModuleMain.h"
#include "editor/PanelEditing.h"
#include "panels/FrameEbeneAdjust.h"
#include "panels/FrameMesspunkt.h"
#include "panels/FrameToolAdjust.h"
#include "panels/PanelIcons.h"

#include <QAction>
#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr const char* kPipettes[] = {
    "ActionToolPipette_Einz",    "ActionToolPipette_Minu",    "ActionToolPipette_Subt",
    "ActionToolPipette_Ebene_A", "ActionToolPipette_Ebene_B", "ActionToolPipette_Ebene_C",
    "ActionToolPipette_Swiv_A",  "ActionToolPipette_Swiv_B",  "ActionToolPipette_Swiv_C"};

// Empties a place: its widgets go, its layout is taken down and a new one returned.
template <class TLayout> TLayout* ClearPlace(QWidget* place) {
    for (QWidget* child : place->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    delete place->layout();
    auto* layout = new TLayout(place);
    layout->setContentsMargins(1, 1, 1, 1);
    return layout;
}

// The tall editors scroll inside their place instead of stretching the page.
QScrollArea* Scrolled(QWidget* place, QWidget* content) {
    auto* scroll = new QScrollArea(place);
    scroll->setObjectName(content->objectName() + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

TPanelsWerkzeug::TPanelsWerkzeug(TDataModuleMain& dm, QWidget* messpunktePlace, QWidget* toolPlace,
                                 QWidget* ebenePlace)
    : QObject(toolPlace), FDm(dm) {
    setObjectName(QStringLiteral("PanelsWerkzeug"));
    auto* grid = ClearPlace<QGridLayout>(messpunktePlace);
    grid->setSpacing(2);
    for (int i = 0; i < 8; ++i) {
        FMesspunkte[std::size_t(i)] = new TFrameMesspunkt(dm, i, messpunktePlace);
        grid->addWidget(FMesspunkte[std::size_t(i)], i / 4, i % 4);
    }

    auto* toolColumn = ClearPlace<QVBoxLayout>(toolPlace);
    FToolAdjust = new TFrameToolAdjust(dm);
    toolColumn->addWidget(Scrolled(toolPlace, FToolAdjust));

    auto* ebeneColumn = ClearPlace<QVBoxLayout>(ebenePlace);
    FEbeneAdjust = new TFrameEbeneAdjust(dm);
    ebeneColumn->addWidget(Scrolled(ebenePlace, FEbeneAdjust));

    TPanelEditing& panels = dm.PanelEditing();
    FHighlightId = panels.OnHighlight.Add([this] { ShowSelection(); });
    FActionsId = panels.OnActionsUpdated.Add([this] { ShowActions(); });
    ShowActions();
}

TPanelsWerkzeug::~TPanelsWerkzeug() {
    // The view goes with the window; the editing logic stays with the controller.
    FDm.PanelEditing().SetVisibleImageRect(nullptr);
    FDm.PanelEditing().CentreView = nullptr;
}

void TPanelsWerkzeug::BindView(std::function<TFloatRect()> visible,
                               std::function<void(const TFloatPoint&)> centre) {
    FDm.PanelEditing().SetVisibleImageRect(std::move(visible));
    FDm.PanelEditing().CentreView = std::move(centre);
}

void TPanelsWerkzeug::ShowActions() {
    for (const char* name : kPipettes)
        ShowPipetteState(FDm.Action(QString::fromLatin1(name)));
    // After every command the panels show the editing state again: also the values and the
    // texts from the message table that applying a language file has just overwritten.
    FToolAdjust->ReadFromStoredata();
    FEbeneAdjust->ReadFromStoredata();
    for (TFrameMesspunkt* panel : FMesspunkte)
        panel->ReadFromStoredata();
}

void TPanelsWerkzeug::ShowSelection() {
    FToolAdjust->ShowSelection();
    FEbeneAdjust->ShowSelection();
}
