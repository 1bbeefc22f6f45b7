/*
 * Builds the small panel of one measurement point from its TMesspunktAnzeige: a bold name label,
 * the view and lock buttons bound to the point's numbered actions, and a coloured field holding
 * the depth label. The panel's own eventFilter watches the name label, the colour field and the
 * depth label. A double-click on the name asks the editing panels to show the point, and a
 * left-button release on the field or the label runs PanelColorClick. ReadFromStoredata runs on
 * each OnShow of the display and refreshes the texts, the colours and the two action icons.
 */
#include "panels/FrameMesspunkt.h"

#include "base/DialogHold.h"
#include "editor/DataModuleMain.h"
#include "editor/PanelEditing.h"
#include "panels/PanelControls.h"
#include "panels/PanelIcons.h"
#include "texts/ComponentPath.h"
#include "texts/ComponentRows.h"
#include "texts/Text.h"
#include "widgets/ActionIcons.h"

#include <QAction>
#include <QColorDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

TFrameMesspunkt::TFrameMesspunkt(TDataModuleMain& dm, int index, QWidget* parent)
    : QFrame(parent), FDm(dm), FAnzeige(dm.PanelEditing().Messpunkt(index)), FMessPunkt(index) {
    // Object and action names count from 1, so index 0 becomes FrameMesspunkt_1 and uses
    // Action_MP1_View.
    setObjectName(QStringLiteral("FrameMesspunkt_%1").arg(index + 1));
    MarkComponentOwner(this);
    setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 2, 3, 3);
    column->setSpacing(2);

    auto* top = new QHBoxLayout;
    top->setSpacing(1);
    FBez = NewCaption(FAnzeige.Name(), this, "LabelBez");
    QFont bold = FBez->font();
    bold.setBold(true);
    FBez->setFont(bold);
    // The index is stored on the label and read back on a double-click in eventFilter.
    FBez->setProperty("Tag", index);
    FBez->installEventFilter(this);
    top->addWidget(FBez, 1);
    const auto newButton = [this](const char* name, QAction* action) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setDefaultAction(action);
        b->setAutoRaise(true);
        b->setIconSize(QSize(14, 14));
        b->setFixedSize(20, 20);
        return b;
    };
    FView =
        newButton("ToolButtonView", dm.Action(QStringLiteral("Action_MP%1_View").arg(index + 1)));
    FLock =
        newButton("ToolButtonLock", dm.Action(QStringLiteral("Action_MP%1_Lock").arg(index + 1)));
    top->addWidget(FView);
    top->addWidget(FLock);
    column->addLayout(top);

    FColor = new QFrame(this);
    FColor->setObjectName(QStringLiteral("PanelColor"));
    FColor->setFrameShape(QFrame::Panel);
    FColor->setFrameShadow(QFrame::Sunken);
    FColor->setCursor(Qt::PointingHandCursor);
    FColor->setToolTip(QStringLiteral("Klicken, um die Farbe einzustellen"));
    FColor->installEventFilter(this);
    auto* inside = new QHBoxLayout(FColor);
    inside->setContentsMargins(2, 1, 2, 1);
    // Starts with 255 as a sample depth; ReadFromStoredata replaces the text.
    FTiefe = NewCaption(Txt(t_TiefeCaption) + QStringLiteral(" 255"), FColor, "LabelTiefe");
    MarkLiveCaption(FTiefe);
    FTiefe->setAlignment(Qt::AlignCenter);
    FTiefe->setToolTip(FColor->toolTip());
    FTiefe->installEventFilter(this);
    inside->addWidget(FTiefe);
    column->addWidget(FColor);

    // The default chooser, replaceable since ChooseColor is public. A cancelled dialog gives an
    // invalid colour, so it returns false and leaves chosen untouched.
    ChooseColor = [this](TColor32 current, TColor32& chosen) {
        // A modal window like every other: the timers hold while it is open.
        const TDialogHold hold;
        const QColor c = QColorDialog::getColor(QColor::fromRgb(current), this);
        if (!c.isValid())
            return false;
        chosen = TColor32(c.rgb());
        return true;
    };
    FShowId = FAnzeige.OnShow.Add([this] { ReadFromStoredata(); });
    ReadLanguage();
    ReadFromStoredata();
}

TFrameMesspunkt::~TFrameMesspunkt() {}

void TFrameMesspunkt::ReadLanguage() {
    if (FBez->toolTip() != FAnzeige.Hint())
        FBez->setToolTip(FAnzeige.Hint());
}

void TFrameMesspunkt::ReadFromStoredata() {
    ShowText(FBez, FAnzeige.Name());
    ReadLanguage();
    const TColor32 field = FAnzeige.FieldColor();
    ShowBackground(FColor, QColor::fromRgb(field));
    QPalette text = FTiefe->palette();
    // The ink follows BlackText, and the palette is only replaced when the ink differs.
    const QColor ink = FAnzeige.BlackText() ? Qt::black : Qt::white;
    if (text.color(QPalette::WindowText) != ink) {
        text.setColor(QPalette::WindowText, ink);
        FTiefe->setPalette(text);
    }
    ShowText(FTiefe, FAnzeige.TiefeText());
    const QString view =
        FAnzeige.Visible() ? QStringLiteral("view_on") : QStringLiteral("view_off");
    QAction* viewAction = FView->defaultAction();
    // The picture name is kept as a property on the action, so the icon is rebuilt only when
    // visibility changes.
    if (viewAction->property("ViewPicture") != view) {
        viewAction->setProperty("ViewPicture", view);
        viewAction->setIcon(ActionIcon(view));
    }
    const bool locked = FAnzeige.Locked();
    QAction* lockAction = FLock->defaultAction();
    // Also rebuilds when the icon is null, so the first call sets an icon even when the stored
    // property already matches the state.
    if (lockAction->property("LockPicture") != QVariant(locked) || lockAction->icon().isNull()) {
        lockAction->setProperty("LockPicture", locked);
        lockAction->setIcon(PanelIcon(locked ? QStringLiteral("lock") : QStringLiteral("unlock")));
    }
}

void TFrameMesspunkt::PanelColorClick() {
    // chosen starts at 0 but is only applied when the chooser returns true; an empty ChooseColor
    // does nothing.
    TColor32 chosen = 0;
    if (ChooseColor && ChooseColor(FAnzeige.FieldColor(), chosen))
        FAnzeige.SetColor(chosen);
}

bool TFrameMesspunkt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FBez && event->type() == QEvent::MouseButtonDblClick) {
        FDm.PanelEditing().ShowMesspunkt(FBez->property("Tag").toInt());
        return true;
    }
    // Acts on release, not press, and returning true consumes the event, so the field and the
    // label do not handle it further.
    if ((watched == FColor || watched == FTiefe) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        PanelColorClick();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
