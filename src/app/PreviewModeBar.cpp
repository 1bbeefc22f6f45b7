/*
 * Builds the single row of preview controls and keeps them consistent. The combo box holds one
 * item per stereo mode, with the mode's number as its item data. The check box and spin box are
 * enabled only for the modes they affect. Choices the person makes come out as ModeChanged or
 * WiggleRateChanged, while SetChoice sets all three controls without any signal.
 */
#include "app/PreviewModeBar.h"

#include "editor/StereoModeText.h"
#include "texts/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {

// The half-width choice only affects these two modes.
bool IsSideBySide(TStereoMode mode) {
    return mode == stm_SideBySide || mode == stm_CrossEyed;
}

} // namespace

TPreviewModeBar::TPreviewModeBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PreviewModeBar"));
    auto* modeLabel = new QLabel(QStringLiteral("Ansicht:"), this);
    modeLabel->setObjectName(QStringLiteral("LabelStereoMode"));
    FMode = new QComboBox(this);
    FMode->setObjectName(QStringLiteral("ComboBoxStereoMode"));
    // Item i stands for mode i both by position and by data, and Mode(), SetChoice and ShowTexts
    // rely on this.
    for (int i = 0; i < kStereoModeCount; ++i)
        FMode->addItem(Txt(StereoModeTextKey(TStereoMode(i))), i);
    FMode->setToolTip(QStringLiteral("Wie die Vorschau das Stereopaar zeigt"));
    modeLabel->setBuddy(FMode);

    FHalfWidth = new QCheckBox(QStringLiteral("Halbe Breite"), this);
    FHalfWidth->setObjectName(QStringLiteral("CheckBoxHalbeBreite"));
    FHalfWidth->setToolTip(
        QStringLiteral("Beide Ansichten nebeneinander in der Breite eines Bildes"));

    auto* rateLabel = new QLabel(QStringLiteral("Wechsel pro Sekunde:"), this);
    rateLabel->setObjectName(QStringLiteral("LabelWiggleRate"));
    FRate = new QSpinBox(this);
    FRate->setObjectName(QStringLiteral("SpinEditWiggleRate"));
    FRate->setRange(kWiggleRateMin, kWiggleRateMax);
    FRate->setValue(kWiggleRateDefault);
    FRate->setToolTip(QStringLiteral("Wie oft das Wackelbild die Ansicht wechselt"));
    rateLabel->setBuddy(FRate);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(modeLabel);
    layout->addWidget(FMode);
    layout->addSpacing(8);
    layout->addWidget(FHalfWidth);
    layout->addSpacing(8);
    layout->addWidget(rateLabel);
    layout->addWidget(FRate);
    layout->addStretch(1);
    // One slim row: the preview picture below takes all the height the bar does not need.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // A new mode always signals, after the enabled state has been updated.
    connect(FMode, &QComboBox::currentIndexChanged, this, [this] {
        UpdateEnabled();
        emit ModeChanged();
    });
    // Toggling the width signals only in a side-by-side mode, since the width changes nothing
    // elsewhere.
    connect(FHalfWidth, &QCheckBox::toggled, this, [this] {
        if (IsSideBySide(Mode()))
            emit ModeChanged();
    });
    connect(FRate, &QSpinBox::valueChanged, this, &TPreviewModeBar::WiggleRateChanged);
    UpdateEnabled();
}

void TPreviewModeBar::ShowTexts() {
    // Only the names change here; the items, their order and the current index stay as they are.
    for (int i = 0; i < FMode->count(); ++i)
        FMode->setItemText(i, Txt(StereoModeTextKey(TStereoMode(FMode->itemData(i).toInt()))));
}

TStereoMode TPreviewModeBar::Mode() const {
    const int index = FMode->currentIndex();
    // An index outside the modes, such as -1 for an empty combo box, reads as stm_DuboisRedCyan.
    return index >= 0 && index < kStereoModeCount ? TStereoMode(index) : stm_DuboisRedCyan;
}

bool TPreviewModeBar::HalfWidth() const {
    return FHalfWidth->isChecked();
}

int TPreviewModeBar::WiggleRate() const {
    return FRate->value();
}

void TPreviewModeBar::SetChoice(TStereoMode mode, bool halfWidth, int wiggleRate) {
    // The blockers silence all three controls until the end of the function. Because the mode slot
    // is silenced too, UpdateEnabled must be called by hand below.
    const QSignalBlocker blockMode(FMode), blockWidth(FHalfWidth), blockRate(FRate);
    FMode->setCurrentIndex(int(mode));
    FHalfWidth->setChecked(halfWidth);
    // A rate above kWiggleRateMax shows as kWiggleRateMax, and one below kWiggleRateMin as
    // kWiggleRateMin.
    FRate->setValue(std::clamp(wiggleRate, kWiggleRateMin, kWiggleRateMax));
    UpdateEnabled();
}

void TPreviewModeBar::UpdateEnabled() {
    FHalfWidth->setEnabled(IsSideBySide(Mode()));
    FRate->setEnabled(Mode() == stm_Wiggle);
}
