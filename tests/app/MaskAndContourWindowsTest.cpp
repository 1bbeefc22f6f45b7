/*
 * Checks the contour-line and mask-merge windows on their own, without the program. The contour
 * window holds a THoehenlinienEingabe that SetEingabe keeps within its fields' ranges, and it
 * forwards its buttons as signals unless SetButtonsEnabled(false). It shows a table of lines given
 * to ShowTable and signals Closed when closed. The merge window keeps its selected mask by pointer
 * identity while SetMasks replaces the list, and offers four operations. Both tests save window
 * shots.
 */
#include "app/FormCalcHoehenlinien.h"
#include "app/FormMaskeMerge.h"
#include "texts/Text.h"
#include "widgets/EditZahlSpin.h"
#include "widgets/RadioGroup.h"

#include "WindowShots.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(FormCalcHoehenlinien, HoldsTheInputForwardsTheButtonsAndShowsTheTable) {
    TFormCalcHoehenlinien window;
    // These are the values a new window starts with, before any input is set.
    const THoehenlinienEingabe start = window.Eingabe();
    EXPECT_EQ(start.HLMin, 0);
    EXPECT_EQ(start.HLMax, 0);
    EXPECT_EQ(start.HLStep, 10);
    EXPECT_EQ(start.TMMin, 0);
    EXPECT_EQ(start.TMMax, 255);
    EXPECT_EQ(start.Distance, 10);
    EXPECT_TRUE(window.FirstToLast());

    THoehenlinienEingabe e;
    e.HLMin = 100;
    e.HLMax = 200;
    e.HLStep = 50;
    e.TMMax = 300; // beyond the field's range: kept at 255
    e.Distance = 2;
    window.SetEingabe(e);
    EXPECT_EQ(window.Eingabe().HLMax, 200);
    EXPECT_EQ(window.Eingabe().TMMax, 255);
    EXPECT_EQ(window.Eingabe().Distance, 2); // raised to 3 only when used

    QSignalSpy calculate(&window, &TFormCalcHoehenlinien::CalculateClicked);
    QSignalSpy fill(&window, &TFormCalcHoehenlinien::FillClicked);
    QSignalSpy mesh(&window, &TFormCalcHoehenlinien::DelaunayClicked);
    QSignalSpy closed(&window, &TFormCalcHoehenlinien::Closed);
    for (const char* name : {"ButtonCalculate", "ButtonFill", "ButtonDelaunay"})
        window.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    // Each button emits only its own signal, once, so the three counts add up to 3.
    EXPECT_EQ(calculate.size() + fill.size() + mesh.size(), 3);
    window.SetButtonsEnabled(false);
    // A disabled button emits no clicked signal, so the fill count stays at 1.
    window.findChild<QPushButton*>(QStringLiteral("ButtonFill"))->click();
    EXPECT_EQ(fill.size(), 1);

    const THoehenlinienTabelle table = BerechneHoehenlinienTabelle(window.Eingabe());
    QStringList lines{Txt(t_CalcHoeLinTabCapt)};
    for (const THoehenlinieWert& z : table.Zeilen)
        lines << HoehenlinienZeile(z, z.Hoehe == 150 ? QStringLiteral("Linie 150") : "---");
    window.ShowTable(lines);
    EXPECT_EQ(window.Table(), lines);
    window.SetButtonsEnabled(true);
    window.resize(900, 360);
    window.show();
    EXPECT_TRUE(SaveWindowShot(window, QStringLiteral("contour-lines"), true));
    // The close button hides the window and emits Closed once.
    window.findChild<QPushButton*>(QStringLiteral("ButtonClose"))->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closed.size(), 1);

    // Shown with no order chosen (a file left none): the items come from the text table.
    window.RadioGroupFillDir()->SetItems({});
    window.show();
    EXPECT_EQ(window.RadioGroupFillDir()->ItemIndex(), 0);
    EXPECT_EQ(window.RadioGroupFillDir()->Count(), 2);
    EXPECT_EQ(window.RadioGroupFillDir()->Items().join('\n'), Txt(t_FormRadioGroup));
}

TEST(FormMaskeMerge, KeepsItsMaskWhileItExistsAndOffersFourOperations) {
    TFormMaskeMerge window;
    EXPECT_EQ(window.Operation(), TFormMaskeMerge::opUnion);
    EXPECT_EQ(window.RadioGroupOperation()->Count(), 4);

    // Stand-ins for three masks of the list: only their identity matters here.
    const auto* himmel = reinterpret_cast<const TMaskenData*>(0x10);
    const auto* baum = reinterpret_cast<const TMaskenData*>(0x20);
    const auto* haus = reinterpret_cast<const TMaskenData*>(0x30);
    // SetMasks takes the names, the mask pointers and the main selector's index. The selection
    // follows the chosen pointer while it stays in the list.
    window.SetMasks({"Himmel", "Baum", "Haus"}, {himmel, baum, haus}, 0);
    EXPECT_EQ(window.SelectedMask(), himmel);
    // "Haus" becomes the selection before the list changes.
    window.ComboBoxMasken()->setCurrentIndex(2);
    // The list changes: "Haus" moves up and stays selected.
    window.SetMasks({"Baum", "Haus"}, {baum, haus}, 0);
    EXPECT_EQ(window.SelectedMask(), haus);
    EXPECT_EQ(window.SelectedIndex(), 1);
    // "Haus" is gone: the main selector's position is taken.
    window.SetMasks({"Himmel", "Baum"}, {himmel, baum}, 1);
    EXPECT_EQ(window.SelectedMask(), baum);

    QSignalSpy preview(&window, &TFormMaskeMerge::PreviewClicked);
    window.findChild<QPushButton*>(QStringLiteral("ButtonPreview"))->click();
    EXPECT_EQ(preview.size(), 1);
    // Index 3 is the fourth operation, opXor.
    window.RadioGroupOperation()->SetItemIndex(3);
    EXPECT_EQ(window.Operation(), TFormMaskeMerge::opXor);
    EXPECT_TRUE(SaveWindowShot(window, QStringLiteral("mask-merge")));
}
