/*
 * One layer panel laid out in a grid: caption on row 0, thumbnail on row 1 (with the view button
 * beside it when the panel has one), opacity label and slider on rows 2 and 3, line-count label
 * and slider on rows 4 and 5. The controller pushes its state in through ShowState, which sets
 * FShowing so the slider handlers refresh their texts without emitting a change; only the person's
 * moves reach OpacityChanged and LinesChanged. The view button either triggers a bound action or,
 * with none bound, emits ViewButtonClicked. The thumbnail repaints from a borrowed bitmap pointer
 * on request.
 */
#include "app/FrameEbene.h"

#include "app/ActionIcons.h"
#include "base/Bitmap32.h"
#include "base/Rounding.h"
#include "editor/LayerPanelState.h"
#include "texts/ComponentPath.h"
#include "texts/ComponentRows.h"
#include "texts/Text.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QToolButton>

// The thumbnail: the picture scaled to fit, painted straight from the bitmap (nearest
// neighbour, only the thumbnail's pixels are sampled).
class TThumbnail : public QWidget {
public:
    explicit TThumbnail(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("ImageThumb"));
        setMinimumSize(160, 100);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // Borrowed from SetThumbnailBitmap; the owner keeps it alive while it is shown.
    const Bitmap32* Bitmap = nullptr;

    QSize sizeHint() const override { return QSize(220, 120); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x40, 0x40, 0x44));
        // A null or empty bitmap leaves only the dark background.
        if (!Bitmap || Bitmap->Empty())
            return;
        // Example: a 400 x 200 bitmap in a 220 x 120 widget scales by 0.55 to 220 x 110 and is
        // placed 5 pixels down, centred the same way across.
        const QSizeF shown =
            QSizeF(Bitmap->Width(), Bitmap->Height()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QRectF target(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                            shown);
        painter.drawImage(target, Bitmap->AsQImage());
    }
};

TFrameEbene::TFrameEbene(const QString& name, bool hasViewButton, bool withLines, QWidget* parent)
    : QFrame(parent) {
    setObjectName(name);
    // The four layer panels hold controls of the same names: each owns its own.
    MarkComponentOwner(this);
    setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);

    FLabelBez = new QLabel(this);
    FLabelBez->setObjectName(QStringLiteral("LabelBez"));
    // The caption (also the hint) names the open pair's file.
    MarkLiveCaption(FLabelBez);
    MarkLiveHint(FLabelBez);
    FLabelBez->setTextFormat(Qt::PlainText);
    QFont bold = FLabelBez->font();
    bold.setBold(true);
    FLabelBez->setFont(bold);
    grid->addWidget(FLabelBez, 0, 0, 1, 2);

    FThumbnail = new TThumbnail(this);
    // Without a view button the thumbnail spans both columns and takes the full width.
    grid->addWidget(FThumbnail, 1, 0, 1, hasViewButton ? 1 : 2);

    if (hasViewButton) {
        FViewButton = new QToolButton(this);
        FViewButton->setObjectName(QStringLiteral("ToolButtonView"));
        FViewButton->setIconSize(QSize(32, 32));
        FViewButton->setAutoRaise(true);
        // With a default action bound, the tool button triggers the action itself, so the signal
        // goes out only without one and a click is never handled twice.
        connect(FViewButton, &QToolButton::clicked, this, [this] {
            if (!FViewButton->defaultAction())
                emit ViewButtonClicked();
        });
        grid->addWidget(FViewButton, 1, 1, Qt::AlignTop);

        FLabelOpazitaet = new QLabel(this);
        FLabelOpazitaet->setObjectName(QStringLiteral("LabelOpazitaet"));
        MarkLiveCaption(FLabelOpazitaet);
        FTrackBarOpazitaet = new QSlider(Qt::Horizontal, this);
        FTrackBarOpazitaet->setObjectName(QStringLiteral("TrackBarOpazitaet"));
        MarkLiveHint(FTrackBarOpazitaet);
        FTrackBarOpazitaet->setRange(0, 255);
        FTrackBarOpazitaet->setValue(TLayerPanelState::kOpacityDefault);
        connect(FTrackBarOpazitaet, &QSlider::valueChanged, this, [this](int position) {
            // The text follows every value change, including those made by ShowState.
            UpdateOpacityText();
            if (!FShowing)
                emit OpacityChanged(position);
        });
        grid->addWidget(FLabelOpazitaet, 2, 0, 1, 2);
        grid->addWidget(FTrackBarOpazitaet, 3, 0, 1, 2);
        // Filled once here so the label is not empty before the first ShowState.
        UpdateOpacityText();
    }
    if (withLines) {
        FLabelLinien = new QLabel(this);
        FLabelLinien->setObjectName(QStringLiteral("LabelLinien"));
        MarkLiveCaption(FLabelLinien);
        FTrackBarLinien = new QSlider(Qt::Horizontal, this);
        FTrackBarLinien->setObjectName(QStringLiteral("TrackBarLinien"));
        MarkLiveHint(FTrackBarLinien);
        FTrackBarLinien->setRange(3, 255);
        // A page step of 1 makes clicks in the groove and page keys move one line at a time.
        FTrackBarLinien->setPageStep(1);
        FTrackBarLinien->setValue(TLayerPanelState::kLinesDefault);
        connect(FTrackBarLinien, &QSlider::valueChanged, this, [this](int position) {
            UpdateLinesText();
            if (!FShowing)
                emit LinesChanged(position);
        });
        grid->addWidget(FLabelLinien, 4, 0, 1, 2);
        grid->addWidget(FTrackBarLinien, 5, 0, 1, 2);
        UpdateLinesText();
    }
    grid->setColumnStretch(0, 1);
}

QString TFrameEbene::StatusPicture(TOverlayViewStatus status) {
    // Both adjusted states, and any value not listed, fall through to the partly transparent
    // picture.
    switch (status) {
    case ovs_On:
        return QStringLiteral("view_on");
    case ovs_Off:
        return QStringLiteral("view_off");
    case ovs_Adj:
    case ovs_Adj2:
        break;
    }
    return QStringLiteral("view_adj");
}

QIcon TFrameEbene::StatusIcon(TOverlayViewStatus status) {
    return ActionIcon(StatusPicture(status));
}

void TFrameEbene::ShowState(const TLayerPanelState& state) {
    // Held for the whole update so the sliders' valueChanged handlers emit nothing.
    FShowing = true;
    FLabelBez->setText(state.Caption());
    FLabelBez->setToolTip(state.Caption());
    FThumbnail->setVisible(state.ThumbnailVisible());
    // A bound action supplies its own icon, so the status picture is set only without one.
    if (FViewButton && !FViewButton->defaultAction())
        FViewButton->setIcon(StatusIcon(state.OverlayViewStatus()));
    if (FTrackBarOpazitaet)
        FTrackBarOpazitaet->setValue(state.Opacity());
    if (FTrackBarLinien)
        FTrackBarLinien->setValue(state.Lines());
    // The texts of the values, also in a language applied since.
    if (FTrackBarOpazitaet)
        UpdateOpacityText();
    if (FTrackBarLinien)
        UpdateLinesText();
    FShowing = false;
}

void TFrameEbene::SetThumbnailBitmap(const Bitmap32* bitmap) {
    // Only the pointer is stored; the thumbnail scales the bitmap each time it paints.
    FThumbnail->Bitmap = bitmap;
    FThumbnail->update();
}

void TFrameEbene::RefreshThumbnail() {
    FThumbnail->update();
}

void TFrameEbene::SetViewAction(QAction* action) {
    if (FViewButton)
        FViewButton->setDefaultAction(action);
}

QString TFrameEbene::OpacityText() const {
    // Without an opacity slider the value counts as fully opaque. Example: 128 gives 128 / 255 *
    // 100 = 50.2, shown as 50; 255 gives 100.
    const int position = FTrackBarOpazitaet ? FTrackBarOpazitaet->value() : 255;
    return FormatText(t_StatusOpazi, {QString::number(Round(position / 255.0 * 100.0))});
}

QString TFrameEbene::LinesText() const {
    // Without a lines slider the count shows as 0.
    const int position = FTrackBarLinien ? FTrackBarLinien->value() : 0;
    return Txt(t_LinienCaption) + QLatin1Char(' ') + QString::number(position);
}

void TFrameEbene::UpdateOpacityText() {
    // Called only when the opacity controls exist, since both pointers are null otherwise.
    FLabelOpazitaet->setText(OpacityText());
    FTrackBarOpazitaet->setToolTip(OpacityText());
}

void TFrameEbene::UpdateLinesText() {
    FLabelLinien->setText(LinesText());
    FTrackBarLinien->setToolTip(LinesText());
}
