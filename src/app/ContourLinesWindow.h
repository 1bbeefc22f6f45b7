#pragma once

#include "base/Subscription.h"
#include "paint/CalcHoehenlinien.h"

#include <QObject>

class IEditorHost;
class TDataModuleMain;
class TFormCalcHoehenlinien;

// The contour-line window at work: its buttons run the contour-line computation and fills over
// the controller's depth map and masks, the table shows the result, the fills report their
// progress in the main window's bar and disable the buttons while they run.
class TContourLinesWindow : public QObject {
    Q_OBJECT
public:
    TContourLinesWindow(TFormCalcHoehenlinien& form, TDataModuleMain& dm);

    TCalcHoehenlinien& Calc() { return FCalc; }
    // Shows the window; heights it would refuse start from the open depth map's range.
    void Show();
    void Calculate();
    void FillMasks();
    void FillMesh();

private:
    // The calculation takes the window's fields first: every button works with what is shown.
    void TakeInput();
    void ShowTable();

    TFormCalcHoehenlinien& FForm;
    TDataModuleMain& FDm;
    TCalcHoehenlinien FCalc;
    TSubscription FStateSubscription; // the files keep the window's state while it lives
};
