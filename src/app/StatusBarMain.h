#pragma once

#include <QStatusBar>

class QLabel;
class TColorSwatch;
struct TPointerStatus;

// The main window's status bar, left to right: the pointer's position and depth (LabelMaus),
// the depth pixel's colour (ColorSwatchTiefe), the mono pixel's colour as numbers (LabelFarbe)
// and as a swatch (ColorSwatchBild), the mask status (LabelMaske), and at the right end why the
// next and previous pair are off (LabelSerie, empty while they are on) and LabelDebug. The
// texts are computed by the editor (PointerStatusAt); the bar shows them. A remark (a key
// that could not do its work) stands for a few seconds in place of the pointer's texts.
class TStatusBarMain : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBarMain(QWidget* parent = nullptr);

    void ShowPointer(const TPointerStatus& status);
    void SetMaskText(const QString& text);
    void SetDebugText(const QString& text);
    void SetSeriesText(const QString& text);
    void ShowRemark(const QString& text);

    QLabel* LabelMaus() const { return FLabelMaus; }
    QLabel* LabelFarbe() const { return FLabelFarbe; }
    QLabel* LabelMaske() const { return FLabelMaske; }
    QLabel* LabelSerie() const { return FLabelSerie; }
    TColorSwatch* ColorSwatchTiefe() const { return FColorSwatchTiefe; }
    TColorSwatch* ColorSwatchBild() const { return FColorSwatchBild; }

private:
    QLabel* FLabelMaus;
    TColorSwatch* FColorSwatchTiefe;
    QLabel* FLabelFarbe;
    TColorSwatch* FColorSwatchBild;
    QLabel* FLabelMaske;
    QLabel* FLabelSerie;
    QLabel* FLabelDebug;
};
