/*
 * Builds the tool panel: the preset combo with a toolbar and a context menu that share four
 * actions, the fill-mode combo, three containers of which ShowLayout shows only the one for the
 * mode, and accept / discard buttons. Value panels 0 to 2 and the swivel panel all get the same
 * TToolAdjust, each with its own plane and pipette actions. The preset combo, the mode combo and
 * the offset spin all go through Change, which sends one record to the logic; the buttons end the
 * edit and update the data module's actions. Each OnShow runs ReadFromStoredata, which refills
 * everything with FinUpdate set, then sets the layout and highlights.
 */
#include "panels/FrameToolAdjust.h"

#include "editor/DataModuleMain.h"
#include "editor/PanelEditing.h"
#include "panels/FrameToolAdjustSwivel.h"
#include "panels/FrameToolAdjustValue.h"
#include "panels/PanelControls.h"
#include "panels/PanelIcons.h"
#include "texts/ComponentPath.h"
#include "texts/ComponentRows.h"
#include "texts/Text.h"
#include "widgets/EditZahlSpin.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A column with no margins and a Maximum vertical policy, so a container takes no more height than
// its contents.
QWidget* NewContainer(QWidget* parent, const char* name) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return w;
}

// Four plane actions for slot k in the order Add, Edit, Dup, Del, e.g. k = 3 gives
// ActionEbeneAdjust_3_Add to ActionEbeneAdjust_3_Del for the swivel slot.
std::array<QAction*, 4> PlaneActions(TDataModuleMain& dm, int k) {
    std::array<QAction*, 4> actions{};
    const char* ops[] = {"Add", "Edit", "Dup", "Del"};
    for (std::size_t i = 0; i < 4; ++i)
        actions[i] =
            dm.Action(QStringLiteral("ActionEbeneAdjust_%1_%2").arg(k).arg(QLatin1String(ops[i])));
    return actions;
}

} // namespace

TFrameToolAdjust::TFrameToolAdjust(TDataModuleMain& dm, QWidget* parent)
    : QFrame(parent), FDm(dm), FLogic(dm.PanelEditing().ToolAdjust()) {
    setObjectName(QStringLiteral("FrameToolAdjust1"));
    MarkComponentOwner(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    // The presets over the column's whole width, so their names are read whole; their commands
    // in a row below, also on the panel's context menu.
    FPresets = new QComboBox(this);
    FPresets->setObjectName(QStringLiteral("ComboBoxToollist"));
    FPresets->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FPresets->setMinimumContentsLength(5);
    column->addWidget(FPresets);
    auto* presetRow = new QHBoxLayout;
    presetRow->setSpacing(2);
    FToolBar = new QToolBar(this);
    FToolBar->setObjectName(QStringLiteral("ToolBarTool"));
    FToolBar->setIconSize(QSize(16, 16));
    FMenu = new QMenu(this);
    FMenu->setObjectName(QStringLiteral("PopupMenuTool"));
    // Each command pairs an action name with a fallback picture, used only when the action has no
    // icon yet.
    const struct {
        const char* Action;
        const char* Picture;
    } commands[] = {{"ActionToolRename", "rename"},
                    {"ActionToolListAdd", "add"},
                    {"ActionToolEditLock", "unlock"},
                    {"ActionToolListDel", "del"}};
    for (const auto& c : commands) {
        QAction* a = dm.Action(QString::fromLatin1(c.Action));
        if (a->icon().isNull())
            a->setIcon(PanelIcon(QString::fromLatin1(c.Picture)));
        // The same action goes on both the toolbar and the menu, so enabling or checking it shows
        // in both.
        FToolBar->addAction(a);
        FMenu->addAction(a);
    }
    presetRow->addWidget(FToolBar);
    presetRow->addStretch(1);
    column->addLayout(presetRow);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { FMenu->popup(mapToGlobal(at)); });

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(NewRowCaption(QStringLiteral("Modus:"), this, "LabelFillMode"));
    FFillMode = new QComboBox(this);
    FFillMode->setObjectName(QStringLiteral("ComboBoxFillMode"));
    // Each item's data is the mode value; ReadFromStoredata selects by that data and Change reads
    // it back.
    for (TToolFillModus m : {tfm_Fill, tfm_Move, tfm_Swiv})
        FFillMode->addItem(Txt(TToolFillModusTextBez(m)), int(m));
    modeRow->addWidget(FFillMode, 1);
    column->addLayout(modeRow);

    FPanelFill = NewContainer(this, "PanelFill");
    // Slot 0 lives in the fill container, and slots 1 and 2 live in the raise / lower container
    // with the offset and the amount.
    FValues[0] = new TFrameToolAdjustValue(0, FPanelFill);
    FPanelFill->layout()->addWidget(FValues[0]);
    column->addWidget(FPanelFill);

    FPanelHebenSenken = NewContainer(this, "PanelHebenSenken");
    for (int i : {1, 2}) {
        FValues[std::size_t(i)] = new TFrameToolAdjustValue(i, FPanelHebenSenken);
        FPanelHebenSenken->layout()->addWidget(FValues[std::size_t(i)]);
    }
    auto* amounts = new QGridLayout;
    amounts->setHorizontalSpacing(4);
    amounts->addWidget(NewRowCaption(QStringLiteral("Offset:"), FPanelHebenSenken, "LabelOffset"),
                       0, 0);
    FOffset = NewZahlSpin("EditZahlSpinOffset", -255, 255, FPanelHebenSenken);
    amounts->addWidget(FOffset, 0, 1);
    amounts->addWidget(
        NewRowCaption(QStringLiteral("Betrag:"), FPanelHebenSenken, "LabelBetragCaption"), 1, 0);
    FBetrag = NewCaption(QStringLiteral("---"), FPanelHebenSenken, "LabelBetrag");
    MarkLiveCaption(FBetrag);
    amounts->addWidget(FBetrag, 1, 1);
    amounts->setColumnStretch(1, 1);
    // NewContainer gave the container a QVBoxLayout, which is why this cast holds.
    static_cast<QVBoxLayout*>(FPanelHebenSenken->layout())->addLayout(amounts);
    column->addWidget(FPanelHebenSenken);

    FPanelSwivel = NewContainer(this, "PanelSwivel");
    FSwivel = new TFrameToolAdjustSwivel(FPanelSwivel);
    FPanelSwivel->layout()->addWidget(FSwivel);
    column->addWidget(FPanelSwivel);

    auto* buttons = new QHBoxLayout;
    FOk = new QPushButton(QStringLiteral("Übernehmen"), this);
    FOk->setObjectName(QStringLiteral("ButtonOk"));
    FCancel = new QPushButton(QStringLiteral("Verwerfen"), this);
    FCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(FOk);
    buttons->addWidget(FCancel);
    column->addLayout(buttons);
    column->addStretch(1);

    // Pipette actions in slot order 0 to 2; the value panels are initialised only after all
    // containers exist.
    const char* pipettes[] = {"ActionToolPipette_Einz", "ActionToolPipette_Minu",
                              "ActionToolPipette_Subt"};
    for (int i = 0; i < 3; ++i)
        FValues[std::size_t(i)]->InitFrame(&FLogic, PlaneActions(dm, i),
                                           dm.Action(QString::fromLatin1(pipettes[i])));
    // The swivel panel uses the plane actions of slot 3 and one pipette per point A, B and C.
    FSwivel->InitFrame(&FLogic, PlaneActions(dm, 3),
                       {dm.Action(QStringLiteral("ActionToolPipette_Swiv_A")),
                        dm.Action(QStringLiteral("ActionToolPipette_Swiv_B")),
                        dm.Action(QStringLiteral("ActionToolPipette_Swiv_C"))});

    connect(FPresets, &QComboBox::currentIndexChanged, this, [this] { Change(); });
    connect(FFillMode, &QComboBox::currentIndexChanged, this, [this] { Change(); });
    connect(FOffset, &TEditZahlSpin::Change, this, [this] { Change(); });
    // UpdateActions runs after EditEnd, so the action states follow the ended edit.
    connect(FOk, &QPushButton::clicked, this, [this] {
        FLogic.EditEnd(er_Accept);
        FDm.UpdateActions();
    });
    connect(FCancel, &QPushButton::clicked, this, [this] {
        FLogic.EditEnd(er_Discard);
        FDm.UpdateActions();
    });
    FShowId = FLogic.OnShow.Add([this] { ReadFromStoredata(); });
    ReadFromStoredata();
}

TFrameToolAdjust::~TFrameToolAdjust() {}

void TFrameToolAdjust::ReadFromStoredata() {
    FinUpdate = true;
    QStringList names;
    QVariantList positions;
    // Item data is the preset's position; a PresetIndex below 0 passes an invalid QVariant and
    // selects nothing.
    for (std::size_t i = 0; i < FLogic.Presets().size(); ++i) {
        names << FLogic.Presets()[i].Name;
        positions << int(i);
    }
    ShowItems(FPresets, names, positions,
              FLogic.PresetIndex() >= 0 ? QVariant(FLogic.PresetIndex()) : QVariant());
    // Item texts are refreshed for the current language, in the same order as the items added in
    // the constructor.
    ShowItemTexts(FFillMode,
                  {Txt(t_tfm_Fill), Txt(TToolFillModusTextBez(tfm_Move)), Txt(t_tfm_Swivel)});
    SelectData(FFillMode, int(FLogic.ToolData().FillMode()));
    ShowValue(FOffset, FLogic.ToolData().Offset());
    for (TFrameToolAdjustValue* v : FValues)
        v->ReadFromStoredata();
    FSwivel->ReadFromStoredata();
    ShowLayout();
    ShowSelection();
    FinUpdate = false;
}

void TFrameToolAdjust::ShowLayout() {
    const TToolFillModus mode = FLogic.ToolData().FillMode();
    const bool free = FLogic.Free();
    // One container is visible for each of the three modes; for any other mode, such as
    // tfm_Unknown, all three are hidden.
    FPanelFill->setVisible(mode == tfm_Fill);
    FPanelHebenSenken->setVisible(mode == tfm_Move);
    FPanelSwivel->setVisible(mode == tfm_Swiv);
    // Free only enables the fill and raise / lower containers and the mode combo; the swivel
    // container stays enabled either way.
    FPanelFill->setEnabled(free);
    FPanelHebenSenken->setEnabled(free);
    FFillMode->setEnabled(free);
    ShowText(FBetrag, FLogic.Betrag());
    // Accept and discard are usable only while the working copy has changes.
    FOk->setEnabled(FLogic.Changed());
    FCancel->setEnabled(FLogic.Changed());
    QAction* lock = FDm.Action(QStringLiteral("ActionToolEditLock"));
    // The lock shows as closed when the action is checked or the global lock is on, e.g. a global
    // lock shows the closed lock on an unchecked action.
    const bool locked = lock->isChecked() || FDm.IsGlobalLock();
    if (lock->property("LockPicture") != QVariant(locked)) {
        lock->setProperty("LockPicture", locked);
        lock->setIcon(PanelIcon(locked ? QStringLiteral("lock") : QStringLiteral("unlock")));
    }
}

void TFrameToolAdjust::ShowSelection() {
    TPanelEditing& panels = FDm.PanelEditing();
    // Asks with true for the tool panel's swivel points, in the order A, B, C.
    FSwivel->ShowSelection({panels.PunktSelected(true, ebp_A), panels.PunktSelected(true, ebp_B),
                            panels.PunktSelected(true, ebp_C)});
}

void TFrameToolAdjust::Change() {
    if (FinUpdate)
        return;
    // When no preset is current, its data is invalid and is sent as -1; when no mode item is
    // current, tfm_Unknown is sent.
    const QVariant preset = FPresets->currentData();
    FLogic.Change({preset.isValid() ? preset.toInt() : -1,
                   TToolFillModus(FFillMode->currentIndex() >= 0 ? FFillMode->currentData().toInt()
                                                                 : int(tfm_Unknown)),
                   FOffset->Value()});
}
