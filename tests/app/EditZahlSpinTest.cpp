/*
 * Tests the number field with spin buttons: stepping and stopping at its range, clamping with the
 * Change signal, typed text, a display factor that scales the shown text, and focus signals. Each
 * test builds a TEditZahlSpin and sets its range before its value. It then drives the field
 * through stepBy, SetValue, or keystrokes into its inner QLineEdit. Finally it checks Value, the
 * shown text and the signals caught by QSignalSpy.
 */
#include "widgets/EditZahlSpin.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The main window's number fields: range and step as the program sets them up.
struct TFieldCase {
    const char* Name;
    // Start is set after the range and step; Expected is both the value and, through
    // QString::number, the text the field must show.
    double Min, Max, Step, Start;
    int Clicks; // spin-button clicks, negative downwards
    double Expected;
};

// The field's text editor, as the person types into it.
QLineEdit* Edit(TEditZahlSpin& field) {
    // Keystrokes go to this child editor, the same text the field itself reads and shows, so the
    // field must hold a QLineEdit for the typing tests to reach it.
    return field.findChild<QLineEdit*>();
}

} // namespace

TEST(EditZahlSpin, SpinButtonsStepAndStopAtTheRange) {
    // Worked through: 100 + 3×10 = 130; 230 + 5×10 = 280 stops at 254; 15 − 3×10 = −15 stops at 1;
    // 20 + 2×5 = 30; 10 − 4×5 = −10 stops at 5; 399 + 4 = 403 stops at 400.
    const TFieldCase cases[] = {
        {"Sobel threshold steps by 10", 1, 254, 10, 100, 3, 130},
        {"Sobel threshold stops at its maximum", 1, 254, 10, 230, 5, 254},
        {"Sobel threshold stops at its minimum", 1, 254, 10, 15, -3, 1},
        {"search radius steps by 5", 5, 50, 5, 20, 2, 30},
        {"search radius stops at 5", 5, 50, 5, 10, -4, 5},
        {"brush size steps by 1", 1, 400, 1, 399, 4, 400},
    };
    for (const TFieldCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TEditZahlSpin field;
        // The range comes before the start value because SetValue clamps to whatever range is in
        // force at that moment.
        field.SetRange(c.Min, c.Max);
        field.SetStep(c.Step);
        field.SetValue(c.Start);
        field.stepBy(c.Clicks);
        EXPECT_DOUBLE_EQ(field.Value(), c.Expected);
        // Checks the shown text as well, so a field whose value is right but whose text lags
        // behind fails.
        EXPECT_EQ(field.text(), QString::number(c.Expected));
    }
}

TEST(EditZahlSpin, ValuesAreClampedAndChangeFiresOnlyOnRealChanges) {
    TEditZahlSpin field;
    field.SetRange(0, 255);
    // The spy starts after SetRange, so only the SetValue calls below are counted.
    QSignalSpy changes(&field, &TEditZahlSpin::Change);
    field.SetValue(300);
    EXPECT_EQ(field.Value(), 255);
    // A repeat of the current value must emit nothing; with it, 300→255 and 255→0 make exactly the
    // two emissions expected below.
    field.SetValue(255);
    field.SetValue(-4);
    EXPECT_EQ(field.Value(), 0);
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[0][0].toDouble(), 255);
    EXPECT_EQ(changes[1][0].toDouble(), 0);

    // Narrowing the range pulls the value in.
    field.SetValue(200);
    // 200 lies outside 10…100 and is pulled in to the new maximum, 100.
    field.SetRange(10, 100);
    EXPECT_EQ(field.Value(), 100);
    // A reversed range is taken the right way round.
    field.SetRange(50, 20);
    EXPECT_EQ(field.Min(), 20);
    EXPECT_EQ(field.Max(), 50);
    // The value 100 from the range before falls outside 20…50 and becomes 50.
    EXPECT_EQ(field.Value(), 50);
}

TEST(EditZahlSpin, TypedTextTakesEffectWhenInRangeAndIsClampedOnLeaving) {
    TEditZahlSpin field;
    field.SetRange(5, 50);
    field.SetValue(20);
    // The spy starts after the setup, so only the typed changes count.
    QSignalSpy changes(&field, &TEditZahlSpin::Change);

    // "4" on the way to "45" is below the minimum: no change yet, then 45 takes effect.
    Edit(field)->clear();
    // With the text cleared and "4" typed, 4 is below the minimum 5, so the value stays 20 until
    // the text is a valid number.
    QTest::keyClicks(Edit(field), QStringLiteral("4"));
    EXPECT_EQ(field.Value(), 20);
    QTest::keyClicks(Edit(field), QStringLiteral("5"));
    EXPECT_EQ(field.Value(), 45);
    // One emission only, for 45; the intermediate "4" emitted nothing.
    ASSERT_EQ(changes.size(), 1);

    // Letters are refused outright; an out-of-range number is clamped when editing ends.
    QTest::keyClicks(Edit(field), QStringLiteral("x"));
    // The refused letter leaves the text as it was.
    EXPECT_EQ(field.text(), QStringLiteral("45"));
    Edit(field)->clear();
    QTest::keyClicks(Edit(field), QStringLiteral("999"));
    // Return ends editing; 999 is clamped to the maximum 50 and the text is rewritten to match.
    QTest::keyClick(Edit(field), Qt::Key_Return);
    EXPECT_EQ(field.Value(), 50);
    EXPECT_EQ(field.text(), QStringLiteral("50"));

    // An emptied field gets its value back.
    Edit(field)->clear();
    QTest::keyClick(Edit(field), Qt::Key_Return);
    // Return on an empty editor brings back the text of the value held, 50.
    EXPECT_EQ(field.text(), QStringLiteral("50"));
}

// The display factor multiplies what is shown: value 0.5 shows as 50, range 0…1 as 0 … 100, and
// step 0.05 moves the text from 50 to 55.
TEST(EditZahlSpin, DisplayFactorScalesTextAndRangeHint) {
    TEditZahlSpin field;
    field.SetRange(0, 1);
    field.SetDisplayFactor(100);
    field.SetStep(0.05);
    field.SetHint(QStringLiteral("Deckkraft"));
    field.SetValue(0.5);
    EXPECT_EQ(field.text(), QStringLiteral("50"));
    EXPECT_EQ(field.RangeHint(), QStringLiteral("0 … 100"));
    EXPECT_EQ(field.toolTip(), QStringLiteral("Deckkraft (0 … 100)"));
    field.stepBy(1);
    EXPECT_EQ(field.text(), QStringLiteral("55"));

    Edit(field)->clear();
    QTest::keyClicks(Edit(field), QStringLiteral("80"));
    // Typed text is divided by the factor on the way in: 80 / 100 = 0.8.
    EXPECT_DOUBLE_EQ(field.Value(), 0.8);
    // IntValue rounds 0.8 to 1 instead of truncating it to 0.
    EXPECT_EQ(field.IntValue(), 1);

    // A zero factor would make typed text impossible to divide back, so it is refused and 100
    // stays.
    field.SetDisplayFactor(0); // refused
    EXPECT_EQ(field.DisplayFactor(), 100);
}

TEST(EditZahlSpin, FocusIsReportedAsEnterAndExitAndLeavingCommitsTheText) {
    QWidget window;
    auto* field = new TEditZahlSpin(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    field->SetRange(1, 254);
    field->SetValue(100);
    window.show();
    // Focus events only arrive in an active window, so the test waits for activation before moving
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QSignalSpy enter(field, &TEditZahlSpin::Enter);
    QSignalSpy exit(field, &TEditZahlSpin::Exit);
    field->setFocus();
    EXPECT_EQ(enter.size(), 1);
    Edit(*field)->selectAll();
    // Selecting all first makes the typing replace 100 with 300, out of range.
    QTest::keyClicks(Edit(*field), QStringLiteral("300"));
    // Moving the focus away commits the typed text: 300 is clamped to 254 and Exit is emitted
    // once.
    other->setFocus();
    EXPECT_EQ(exit.size(), 1);
    EXPECT_EQ(field->Value(), 254);
    EXPECT_EQ(field->text(), QStringLiteral("254"));
}
