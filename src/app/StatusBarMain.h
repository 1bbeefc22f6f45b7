#pragma once

#include <QStatusBar>

class QLabel;
class TColorSwatch;
struct TPointerStatus;

// The main window's status bar, left to right: the pointer's position and depth (LabelMaus),
// the depth pixel's colour (ColorSwatchTiefe), the mono pixel's colour as numbers (LabelFarbe)
// and as a swatch (ColorSwatchBild), the mask status (LabelMaske), and at the right end
// LabelDebug. The texts are computed by the editor (PointerStatusAt); the bar shows them.
class TStatusBarMain : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBarMain(QWidget* parent = nullptr);

    void ShowPointer(const TPointerStatus& status);
    void SetMaskText(const QString& text);
    void SetDebugText(const QString& text);

    QLabel* LabelMaus() const { return FLabelMaus; }
    QLabel* LabelFarbe() const { return FLabelFarbe; }
    QLabel* LabelMaske() const { return FLabelMaske; }
    TColorSwatch* ColorSwatchTiefe() const { return FColorSwatchTiefe; }
    TColorSwatch* ColorSwatchBild() const { return FColorSwatchBild; }

private:
    QLabel* FLabelMaus;
    TColorSwatch* FColorSwatchTiefe;
    QLabel* FLabelFarbe;
    TColorSwatch* FColorSwatchBild;
    QLabel* FLabelMaske;
    QLabel* FLabelDebug;
};
