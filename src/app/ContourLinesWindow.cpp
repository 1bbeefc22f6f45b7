#include "app/ContourLinesWindow.h"

#include "app/FormCalcHoehenlinien.h"
#include "editor/DataModuleMain.h"

TContourLinesWindow::TContourLinesWindow(TFormCalcHoehenlinien& form, TDataModuleMain& dm)
    : FForm(form), FDm(dm), FCalc(dm.PaintContext(), dm.Dialogs(), dm.NetzData()) {
    FCalc.OnProgress = [this](int percent) {
        FDm.Host().SetProgress(percent < 0 ? 0 : percent, percent >= 0);
    };
    FCalc.OnButtonsEnabled = [this](bool enabled) { FForm.SetButtonsEnabled(enabled); };
    connect(&form, &TFormCalcHoehenlinien::CalculateClicked, this, &TContourLinesWindow::Calculate);
    connect(&form, &TFormCalcHoehenlinien::FillClicked, this, &TContourLinesWindow::FillMasks);
    connect(&form, &TFormCalcHoehenlinien::DelaunayClicked, this, &TContourLinesWindow::FillMesh);
}

void TContourLinesWindow::TakeInput() {
    FCalc.Eingabe = FForm.Eingabe();
    FCalc.FillDir = FForm.FirstToLast() ? 0 : 1;
}

void TContourLinesWindow::ShowTable() {
    FForm.ShowTable(FCalc.Lines());
}

void TContourLinesWindow::Calculate() {
    TakeInput();
    FCalc.ButtonCalculateClick();
    ShowTable();
}

void TContourLinesWindow::FillMasks() {
    TakeInput();
    FCalc.ButtonFillClick();
    ShowTable();
    FDm.WorkOffQueue();
}

void TContourLinesWindow::FillMesh() {
    TakeInput();
    FCalc.ButtonDelaunayClick();
    ShowTable();
    FDm.WorkOffQueue();
}
