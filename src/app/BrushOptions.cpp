/*
 * Builds the three brush option panels side by side in one row. Each numeric field is wired to a
 * setter on the brush or edge-filler settings, with the field's value rounded to an integer first.
 * ShowTool picks which panels are visible from a tool's panel flags. ShowSettings copies the
 * settings back into the fields, the shape button and the thumbnail. The thumbnail holds a
 * reference to the brush mask bitmap and reads it only when it paints, so it shows whatever the
 * mask holds when ShowSettings asks for a repaint.
 */
#include "app/BrushOptions.h"

#include "app/OptionPanel.h"
#include "base/Rounding.h"
#include "editor/DataModuleMain.h"
#include "editor/ToolOptionPanels.h"
#include "widgets/EditZahlSpin.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

// The brush tip as it paints: the stamp mask scaled into a small square.
class TPinselThumb : public QWidget {
public:
    // FStamp is a reference, so the bitmap must outlive the thumbnail, and changes to the bitmap
    // appear at the next repaint.
    TPinselThumb(const Bitmap32& stamp, QWidget* parent) : QWidget(parent), FStamp(stamp) {
        setObjectName(QStringLiteral("PaintBoxToolThumb"));
        setFixedSize(26, 26);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // An empty stamp leaves a plain white square with no outline.
        if (FStamp.Empty())
            return;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The image is smoothly scaled into the inner 24x24 square, one pixel in from each edge of
        // the 26x26 widget, which leaves room for the outline.
        painter.drawImage(rect().adjusted(1, 1, -1, -1), FStamp.AsQImage());
        painter.setPen(palette().color(QPalette::Mid));
        // Shrinking by one pixel on the right and bottom keeps the 1 px outline inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const Bitmap32& FStamp;
};

TBrushOptions::TBrushOptions(TDataModuleMain& dm, QWidget* parent) : QWidget(parent), FDm(dm) {
    setObjectName(QStringLiteral("PanelBrushOptions"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    FPanelEdgefillers = new TOptionPanel("PanelEdgefillers", this);
    // Each action is looked up by name and becomes one of the panel's buttons, in this order.
    for (const char* name : {"ActionEdgefillersL_", "ActionEdgefillersLR", "ActionEdgefillers_R"})
        FPanelEdgefillers->AddAction(dm.Action(QString::fromLatin1(name)));
    FEdgefillersSize = FPanelEdgefillers->AddField("EditZahlSpinEdgefillersSize",
                                                   QStringLiteral("Größe:"), 1, 400);
    // The spin's double is rounded to the integer size, so the range 1 to 400 reaches the settings
    // as whole pixels. The lambda captures dm by reference, so dm must outlive this widget.
    connect(FEdgefillersSize, &TEditZahlSpin::Change, this,
            [&dm](double v) { dm.EdgefillersData().SetSize(Round(v)); });

    FPanelSize = new TOptionPanel("PanelSize", this);
    FShapeButton = new QToolButton(FPanelSize);
    FShapeButton->setObjectName(QStringLiteral("ToolButtonPinselForm"));
    // InstantPopup opens the shape menu on any click. The button triggers no action of its own;
    // ShowSettings sets its picture and hint.
    FShapeButton->setPopupMode(QToolButton::InstantPopup);
    FShapeButton->setAutoRaise(true);
    FShapeButton->setFixedSize(36, 26);
    FShapeButton->setIconSize(QSize(20, 20));
    auto* shapes = new QMenu(FShapeButton);
    shapes->setObjectName(QStringLiteral("PopupMenuPinselForm"));
    shapes->addAction(dm.Action(QStringLiteral("ActionPinselFormRund")));
    shapes->addAction(dm.Action(QStringLiteral("ActionPinselFormEckig")));
    FShapeButton->setMenu(shapes);
    FPanelSize->Row()->addWidget(FShapeButton);
    FPinselSize = FPanelSize->AddField("EditZahlSpinPinselSize", QStringLiteral("Größe:"), 1, 400);
    connect(FPinselSize, &TEditZahlSpin::Change, this,
            [&dm](double v) { dm.PinselData().SetSize(Round(v)); });

    FPanelPinsel = new TOptionPanel("PanelPinsel", this);
    FPinselTransparenz = FPanelPinsel->AddField("EditZahlSpinPinselTransparenz",
                                                QStringLiteral("Transparenz:"), 0, 100);
    connect(FPinselTransparenz, &TEditZahlSpin::Change, this,
            [&dm](double v) { dm.PinselData().SetTransparenz(Round(v)); });
    FPinselGrad =
        FPanelPinsel->AddField("EditZahlSpinPinselGrad", QStringLiteral("Verlauf:"), 0, 100);
    connect(FPinselGrad, &TEditZahlSpin::Change, this,
            [&dm](double v) { dm.PinselData().SetGradient(Round(v)); });
    for (TEditZahlSpin* field : {FPinselTransparenz, FPinselGrad}) {
        // Enter and Exit on either field switch the same large brush-tip view on and off.
        connect(field, &TEditZahlSpin::Enter, this, [this] { emit GradViewRequested(true); });
        connect(field, &TEditZahlSpin::Exit, this, [this] { emit GradViewRequested(false); });
    }
    FPanelPinsel->Row()->addSpacing(4);
    FThumb = new TPinselThumb(dm.PinselMask().BmpPinselMask(), FPanelPinsel);
    FPanelPinsel->Row()->addWidget(FThumb);

    for (QWidget* panel : {FPanelEdgefillers, FPanelSize, FPanelPinsel})
        row->addWidget(panel);
}

void TBrushOptions::ShowTool(const TToolOptionPanels& panels) {
    FPanelEdgefillers->setVisible(panels.Edgefillers);
    FPanelSize->setVisible(panels.Size);
    FPanelPinsel->setVisible(panels.Pinsel);
}

void TBrushOptions::ShowSettings() {
    const auto show = [](TEditZahlSpin* field, int value) {
        // A field that already shows the setting's integer is left alone; only a differing value
        // is written.
        if (field->IntValue() != value)
            field->SetValue(value);
    };
    const TPinselData& p = FDm.PinselData();
    show(FPinselSize, p.Size());
    show(FPinselTransparenz, p.Transparenz());
    show(FPinselGrad, p.Gradient());
    show(FEdgefillersSize, FDm.EdgefillersData().Size());
    // Any form other than tpf_Eckig shows the round shape's picture and hint.
    QAction* shape = FDm.Action(p.Form() == tpf_Eckig ? QStringLiteral("ActionPinselFormEckig")
                                                      : QStringLiteral("ActionPinselFormRund"));
    FShapeButton->setIcon(shape->icon());
    FShapeButton->setToolTip(shape->toolTip());
    // The thumbnail reads the mask only while it paints, so this update is what makes a changed
    // brush tip appear.
    FThumb->update();
}
