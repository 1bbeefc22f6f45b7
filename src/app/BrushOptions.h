#pragma once

#include <QWidget>

class QToolButton;
class TDataModuleMain;
class TEditZahlSpin;
class TOptionPanel;
class TPinselThumb;
struct TToolOptionPanels;

// The brush part of the top tool bar's option panels: PanelEdgefillers (the three edge fillers
// and their size), PanelSize (the brush shape as a drop-down button and the brush size) and
// PanelPinsel (transparency, gradient and a thumbnail of the brush tip). The fields forward
// their values to the brush and edge-filler settings; while the transparency or the gradient
// field has the focus, GradViewRequested(true) asks for the large view of the brush tip.
class TBrushOptions : public QWidget {
    Q_OBJECT
public:
    TBrushOptions(TDataModuleMain& dm, QWidget* parent = nullptr);

    void ShowTool(const TToolOptionPanels& panels);
    // The fields take the settings' values where they differ; the shape button shows the
    // picture and hint of the current shape; the thumbnail is repainted.
    void ShowSettings();

    TEditZahlSpin* PinselSize() const { return FPinselSize; }
    TEditZahlSpin* PinselTransparenz() const { return FPinselTransparenz; }
    TEditZahlSpin* PinselGrad() const { return FPinselGrad; }
    TEditZahlSpin* EdgefillersSize() const { return FEdgefillersSize; }
    QToolButton* ShapeButton() const { return FShapeButton; }

signals:
    void GradViewRequested(bool shown);

private:
    TDataModuleMain& FDm;
    TOptionPanel* FPanelEdgefillers;
    TOptionPanel* FPanelSize;
    TOptionPanel* FPanelPinsel;
    QToolButton* FShapeButton;
    TEditZahlSpin* FPinselSize;
    TEditZahlSpin* FPinselTransparenz;
    TEditZahlSpin* FPinselGrad;
    TEditZahlSpin* FEdgefillersSize;
    TPinselThumb* FThumb;
};
