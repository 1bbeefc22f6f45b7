/*
 * An editable number field holding a double, FValue, that is always clamped to [FMin, FMax] and
 * shown as the value times the display factor with FDecimals decimals. Typed text is parsed back:
 * a comma counts as a point and the number is divided by the factor. While typing, TextEdited
 * takes over acceptable in-range text at once. Commit applies the final text when editing
 * finishes, on focus loss and before each arrow step. ShowValue rewrites the text from FValue, and
 * Change is emitted only when FValue really changes.
 */
#include "widgets/EditZahlSpin.h"

#include "base/Rounding.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>
#include <cmath>

TEditZahlSpin::TEditZahlSpin(QWidget* parent) : QAbstractSpinBox(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAccelerated(true);
    connect(lineEdit(), &QLineEdit::textEdited, this, &TEditZahlSpin::TextEdited);
    connect(this, &QAbstractSpinBox::editingFinished, this, &TEditZahlSpin::Commit);
    ShowValue();
    UpdateToolTip();
}

void TEditZahlSpin::SetRange(double min, double max) {
    // Reversed bounds are swapped, so SetRange(10, 0) gives 0 … 10.
    if (max < min)
        std::swap(min, max);
    FMin = min;
    FMax = max;
    UpdateToolTip();
    // A value outside the new range goes through SetValue, which clamps it and emits Change; a
    // value of 12 with SetRange(0, 10) becomes 10.
    if (FValue < FMin || FValue > FMax)
        SetValue(FValue);
    else
        ShowValue();
}

int TEditZahlSpin::IntValue() const {
    return Round(FValue);
}

void TEditZahlSpin::SetValue(double value) {
    value = std::clamp(value, FMin, FMax);
    // An unchanged value emits nothing but still rewrites the text, so half-typed or differently
    // formatted input returns to the canonical display.
    if (value == FValue) {
        ShowValue();
        return;
    }
    FValue = value;
    ShowValue();
    emit Change(FValue);
}

void TEditZahlSpin::SetDisplayFactor(double factor) {
    // This rejects zero, negative values and NaN; ParseText divides by the factor.
    if (!(factor > 0))
        return;
    FDisplayFactor = factor;
    UpdateToolTip();
    ShowValue();
}

void TEditZahlSpin::SetDecimals(int decimals) {
    FDecimals = std::clamp(decimals, 0, 6);
    UpdateToolTip();
    ShowValue();
}

void TEditZahlSpin::SetStep(double step) {
    if (step > 0)
        FStep = step;
}

void TEditZahlSpin::SetHint(const QString& hint) {
    FHint = hint;
    UpdateToolTip();
}

QString TEditZahlSpin::RangeHint() const {
    return QStringLiteral("%1 … %2").arg(DisplayText(FMin), DisplayText(FMax));
}

QString TEditZahlSpin::DisplayText(double value) const {
    return QString::number(value * FDisplayFactor, 'f', FDecimals);
}

void TEditZahlSpin::UpdateToolTip() {
    setToolTip(FHint.isEmpty() ? RangeHint() : QStringLiteral("%1 (%2)").arg(FHint, RangeHint()));
}

void TEditZahlSpin::stepBy(int steps) {
    // A half-typed text counts as what it will become, so a click continues from there.
    Commit();
    // With FStep 0.5, a value of 2 and three steps up, the result is 3.5, clamped to the range.
    SetValue(FValue + steps * FStep);
    selectAll();
}

QAbstractSpinBox::StepEnabled TEditZahlSpin::stepEnabled() const {
    StepEnabled enabled = StepNone;
    // Each arrow is disabled once the value sits on its bound.
    if (FValue < FMax)
        enabled |= StepUpEnabled;
    if (FValue > FMin)
        enabled |= StepDownEnabled;
    return enabled;
}

bool TEditZahlSpin::ParseText(const QString& text, double& value) const {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double shown = t.toDouble(&ok);
    if (!ok || !std::isfinite(shown))
        return false;
    value = shown / FDisplayFactor;
    return true;
}

QValidator::State TEditZahlSpin::validate(QString& input, int&) const {
    const QString t = input.trimmed();
    // An empty field or a lone sign must stay allowed, or no number could be typed from scratch.
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+"))
        return QValidator::Intermediate;
    double value = 0;
    if (!ParseText(t, value))
        return QValidator::Invalid;
    // With zero decimals, typing a separator is refused outright.
    if (FDecimals == 0 && (t.contains(QLatin1Char('.')) || t.contains(QLatin1Char(','))))
        return QValidator::Invalid;
    // Out of range is only a step on the way ("1" before "150"); fixup clamps it at the end.
    const double eps = 1e-9 * std::max(1.0, std::abs(value));
    if (value < FMin - eps || value > FMax + eps)
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

void TEditZahlSpin::fixup(QString& input) const {
    // Text that cannot be parsed falls back to the current value's display.
    double value = FValue;
    if (ParseText(input, value))
        value = std::clamp(value, FMin, FMax);
    input = DisplayText(value);
}

// Wide enough for the longest number of the range, whatever the style's own guess.
QSize TEditZahlSpin::sizeHint() const {
    QSize size = QAbstractSpinBox::sizeHint();
    const QFontMetrics fm(font());
    const int text =
        std::max(fm.horizontalAdvance(DisplayText(FMin)), fm.horizontalAdvance(DisplayText(FMax)));
    const int buttons = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    size.setWidth(std::max(size.width(), text + buttons + 2 * fm.averageCharWidth() + 8));
    return size;
}

QSize TEditZahlSpin::minimumSizeHint() const {
    return sizeHint();
}

void TEditZahlSpin::TextEdited(const QString& text) {
    QString t = text;
    int pos = 0;
    double value = 0;
    // Only acceptable text changes the value while typing. With a minimum of 100, the "1" typed on
    // the way to "150" emits nothing.
    if (validate(t, pos) == QValidator::Acceptable && ParseText(t, value)) {
        value = std::clamp(value, FMin, FMax);
        if (value != FValue) {
            FValue = value;
            emit Change(FValue);
        }
    }
}

void TEditZahlSpin::Commit() {
    if (FShowing)
        return;
    double value = FValue;
    // Parseable text is clamped and applied by SetValue; anything else is replaced by the current
    // value.
    if (ParseText(lineEdit()->text(), value))
        SetValue(value);
    else
        ShowValue();
}

void TEditZahlSpin::ShowValue() {
    FShowing = true;
    lineEdit()->setText(DisplayText(FValue));
    FShowing = false;
}

void TEditZahlSpin::focusInEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusInEvent(event);
    emit Enter();
}

void TEditZahlSpin::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // Commit runs before Exit is emitted, so listeners of Exit see the final value.
    Commit();
    emit Exit();
}
