#pragma once

#include <QAbstractSpinBox>

// A number field with spin buttons. It holds a value between a minimum and a maximum and shows
// it multiplied by a display factor (a value 0..1 shown as 0..100 with factor 100); typing,
// the spin buttons, the arrow keys and the wheel all keep it inside the range. The tool tip
// carries the range (in display units) after the field's own hint, so the person sees what the
// field accepts before typing.
//
// Change fires whenever the value changes, while typing as well as on the spin buttons; typed
// text that is not yet a number in range (an empty field, a lone "-", 1 on the way to 150)
// waits until it is, and is clamped when the field loses the focus. Enter and Exit report the
// keyboard focus, for fields that show a helper view while they are edited.
class TEditZahlSpin : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit TEditZahlSpin(QWidget* parent = nullptr);

    double Min() const { return FMin; }
    double Max() const { return FMax; }
    // A reversed range is taken the right way round; the value is clamped into it.
    void SetRange(double min, double max);

    double Value() const { return FValue; }
    // The value as the whole number the rest of the program works with.
    int IntValue() const;
    // Clamped into the range; Change fires when the value differs.
    void SetValue(double value);

    double DisplayFactor() const { return FDisplayFactor; }
    // Zero or negative factors are refused (the field would show nonsense).
    void SetDisplayFactor(double factor);
    int Decimals() const { return FDecimals; }
    void SetDecimals(int decimals);

    // How far one click of a spin button moves the value (in value units, not display units).
    double Step() const { return FStep; }
    void SetStep(double step);

    // The field's own hint; the tool tip is the hint followed by the range.
    QString Hint() const { return FHint; }
    void SetHint(const QString& hint);
    QString RangeHint() const;

    // The value as shown in the field.
    QString DisplayText(double value) const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Change(double value);
    void Enter();
    void Exit();

protected:
    StepEnabled stepEnabled() const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Parses display text into a value; false when it is not a number.
    bool ParseText(const QString& text, double& value) const;
    void TextEdited(const QString& text);
    void Commit();
    void ShowValue();
    void UpdateToolTip();

    double FMin = 0;
    double FMax = 100;
    double FValue = 0;
    double FDisplayFactor = 1;
    int FDecimals = 0;
    double FStep = 1;
    QString FHint;
    bool FShowing = false;
};
