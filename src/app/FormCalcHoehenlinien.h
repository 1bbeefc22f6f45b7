#pragma once

#include "paint/HoehenlinienTabelle.h"

#include <QDialog>

class QGridLayout;
class QPlainTextEdit;
class QPushButton;
class TEditZahlSpin;
class TRadioGroup;

// The contour-line window "Tiefenwerte für Höhenlinien berechnen" (modeless): the range of map
// heights and their step, the range of depth-map values they map onto, the mesh point spacing,
// the order in which masks are filled, and the table. The window holds the input and shows the
// table; the buttons are forwarded to whoever computes and fills (Berechnen, Masken füllen,
// Gitter füllen). Closing it in any way reports Closed (the mesh layer is hidden then).
class TFormCalcHoehenlinien : public QDialog {
    Q_OBJECT
public:
    explicit TFormCalcHoehenlinien(QWidget* parent = nullptr);

    // The six number fields.
    THoehenlinienEingabe Eingabe() const;
    void SetEingabe(const THoehenlinienEingabe& eingabe);
    // Order of filling: true for "vom ersten zum letzten" (item 0).
    bool FirstToLast() const;

    // The table (or the error text that replaces it), one line each.
    void ShowTable(const QStringList& lines);
    QStringList Table() const;
    // The three work buttons are disabled while a fill runs.
    void SetButtonsEnabled(bool enabled);

    TRadioGroup* RadioGroupFillDir() const { return FRadioGroupFillDir; }

signals:
    void CalculateClicked();
    void FillClicked();
    void DelaunayClicked();
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TEditZahlSpin* AddField(QGridLayout* grid, int row, int column, const char* name,
                            const QString& label, double min, double max, double value);
    QPushButton* AddButton(const char* name, const QString& text);

    TEditZahlSpin* FEditZahlSpinHLMin;
    TEditZahlSpin* FEditZahlSpinHLMax;
    TEditZahlSpin* FEditZahlSpinHLStep;
    TEditZahlSpin* FEditZahlSpinTMMin;
    TEditZahlSpin* FEditZahlSpinTMMax;
    TEditZahlSpin* FEditZahlSpinDistance;
    TRadioGroup* FRadioGroupFillDir;
    QPlainTextEdit* FMemo;
    QPushButton* FButtons[3] = {};
};
