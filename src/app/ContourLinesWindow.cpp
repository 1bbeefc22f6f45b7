#include "app/ContourLinesWindow.h"

#include "app/FormCalcHoehenlinien.h"
#include "base/IniFile.h"
#include "editor/DataModuleMain.h"
#include "editor/StateFiles.h"
#include "texts/ComponentPath.h"
#include "texts/ComponentState.h"
#include "texts/Text.h"
#include "widgets/RadioGroup.h"

#include <QPointer>

TContourLinesWindow::TContourLinesWindow(TFormCalcHoehenlinien& form, TDataModuleMain& dm)
    : FForm(form), FDm(dm), FCalc(dm.PaintContext(), dm.Dialogs(), dm.NetzData()) {
    FCalc.OnProgress = [this](int percent) {
        FDm.Host().SetProgress(percent < 0 ? 0 : percent, percent >= 0);
    };
    FCalc.OnButtonsEnabled = [this](bool enabled) { FForm.SetButtonsEnabled(enabled); };
    connect(&form, &TFormCalcHoehenlinien::CalculateClicked, this, &TContourLinesWindow::Calculate);
    connect(&form, &TFormCalcHoehenlinien::FillClicked, this, &TContourLinesWindow::FillMasks);
    connect(&form, &TFormCalcHoehenlinien::DelaunayClicked, this, &TContourLinesWindow::FillMesh);

    // The window's input and table go with the pair and the program's defaults. The order
    // choice's items are kept as the files keep them, but shown in the language chosen now: a
    // file written in another language must not bring its words back.
    QPointer<TFormCalcHoehenlinien> window(&form);
    FStateSubscription = dm.StateFiles().AddWindowState(
        [window](TIniFile& ini) {
            if (window)
                SaveCompToIni(window, ini);
        },
        [window](const TIniFile& ini) {
            // A file written before the window's state was kept has none of it and leaves the
            // window as it is (its item lists would read as empty).
            if (!window || !ini.SectionExists(ComponentSection(window->RadioGroupFillDir())))
                return;
            ReadCompFromIni(window, ini);
            TText::Instance().ReadComp(window->RadioGroupFillDir());
        });
}

void TContourLinesWindow::Show() {
    if (!FDm.Tiefenmap().Empty())
        FForm.SetEingabe(StartEingabe(FForm.Eingabe(), FDm.Tiefenmap()));
    FForm.show();
    FForm.raise();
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
