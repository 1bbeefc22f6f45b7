#pragma once

#include "views/StereoMode.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QSpinBox;

// The controls above the preview picture: the stereo mode (ComboBoxStereoMode, one item per
// mode in the order of TStereoMode), half or full width for the side-by-side modes and the
// wiggle rate in views per second. The width choice and the rate are only enabled where they
// mean something.
//
// User-interface thread only.
class TPreviewModeBar : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewModeBar(QWidget* parent = nullptr);

    TStereoMode Mode() const;
    bool HalfWidth() const;
    int WiggleRate() const;
    // Shows a choice without signalling it (state read from a file); out-of-range rates are
    // clamped.
    void SetChoice(TStereoMode mode, bool halfWidth, int wiggleRate);

    // The modes' names in the current language.
    void ShowTexts();

    QComboBox* ComboBoxStereoMode() const { return FMode; }
    QCheckBox* CheckBoxHalbeBreite() const { return FHalfWidth; }
    QSpinBox* SpinEditWiggleRate() const { return FRate; }

signals:
    // The person chose another mode or width.
    void ModeChanged();
    void WiggleRateChanged(int viewsPerSecond);

private:
    void UpdateEnabled();

    QComboBox* FMode;
    QCheckBox* FHalfWidth;
    QSpinBox* FRate;
};
