/*
 * Tests the panels that TPanelsWerkzeug builds on a page laid out like the main window's side
 * column, driving them through their widgets as a person would. The fixture creates three
 * placeholder frames, hands them to TPanelsWerkzeug, and binds a fixed view rectangle plus a
 * recorder for every point the panels ask to centre on. Most tests change the editing copy held by
 * PanelEditing through the panels, then check which sub-panels and rows show, what the labels
 * read, and whether OK and Cancel carry the copy into ToolList or back. Shot lets the layouts
 * settle before saving a picture of the page.
 */
#include "base/DialogHold.h"
#include "editor/DispatchFixture.h"
#include "editor/MesspunktAnzeige.h"
#include "editor/PanelEditing.h"
#include "model/ToolData.h"
#include "panels/FrameEbeneAdjust.h"
#include "panels/FrameEbeneAdjustPunkt.h"
#include "panels/FrameMesspunkt.h"
#include "panels/FrameToolAdjust.h"
#include "panels/FrameToolAdjustSwivel.h"
#include "panels/FrameToolAdjustValue.h"
#include "panels/PanelIcons.h"
#include "panels/PanelsWerkzeug.h"
#include "texts/Text.h"
#include "widgets/EditZahlSpin.h"

#include "WindowShots.h"
#include "support/EventLoop.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// findChild returns the first QLineEdit inside the spin field, so selections and key clicks reach
// the text the person would type into.
QLineEdit* Edit(TEditZahlSpin* field) {
    return field->findChild<QLineEdit*>();
}

// Selects the entry carrying `data` as the person would.
void Pick(QComboBox* box, int data) {
    // findData gives -1 when no entry carries the value, and setCurrentIndex(-1) clears the
    // selection instead of failing.
    box->setCurrentIndex(box->findData(data));
}

} // namespace

// The "Werkzeug" page's panels over the sample pair, in a narrow column as in the main window.
class TPanelsTest : public TDispatchTest {
protected:
    // The base fixture runs first so that Dm exists before the panels are built over it.
    void SetUp() override {
        TDispatchTest::SetUp();
        // As the main window's side: the points above, the editors beside the depth scale.
        Page = std::make_unique<QWidget>();
        Page->setObjectName(QStringLiteral("TabSheetWerkzeug"));
        auto* column = new QVBoxLayout(Page.get());
        column->setContentsMargins(6, 6, 6, 6);
        auto* row = new QHBoxLayout;
        auto* editors = new QVBoxLayout;
        // The order fixes the indexes used later: Places[0] goes straight into the column above,
        // and Places[1] and Places[2] share the editors' column with stretch 1 each.
        for (const char* name : {"PanelMesspunkte", "PanelToolAdfust", "PanelEbeneAdjust"}) {
            auto* place = new QFrame(Page.get());
            place->setObjectName(QString::fromLatin1(name));
            place->setFrameShape(QFrame::StyledPanel);
            if (Places.empty())
                column->addWidget(place);
            else
                editors->addWidget(place, 1);
            Places.push_back(place);
        }
        // Only one editor place shows at a time; PanelsRenderedToPictures switches the two from
        // ToolEditView.
        Places[2]->hide();
        row->addLayout(editors, 1);
        auto* scale = new QWidget(Page.get());
        // With the fixed width and AlignTop, the editors get what is left of the 390 wide page
        // after the margins and the 150 px.
        scale->setFixedSize(150, 510);
        row->addWidget(scale, 0, Qt::AlignTop);
        column->addLayout(row, 1);
        Panels = new TPanelsWerkzeug(*Dm, Places[0], Places[1], Places[2]);
        // The first function always reports a 400 by 300 view; the second appends every requested
        // centre to Centred, which MeasurementPointColourAndDoubleClick reads.
        Panels->BindView(
            [] {
                return TFloatRect{0, 0, 400, 300};
            },
            [this](const TFloatPoint& p) { Centred.push_back(p); });
        Page->resize(390, 900);
        Page->show();
    }
    void TearDown() override {
        // Resetting the page destroys the places and everything parented to them before the base
        // fixture's teardown runs.
        Page.reset();
        TDispatchTest::TearDown();
    }

    TFrameToolAdjust& Tool() { return *Panels->ToolAdjust(); }
    // The page as the window shows it once the layouts, which pass their requests up one level
    // at a time, have settled.
    bool Shot(const char* name) {
        // Each pass flushes one more level of the nested layouts, which here are the places inside
        // the editors' column, inside the row, inside the column.
        for (int pass = 0; pass < 4; ++pass) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
        return SaveWindowShot(*Page, QString::fromLatin1(name), true);
    }
    // The copy the panels edit, not the tool in ToolList; only OK carries it over, and Cancel
    // resets it.
    TToolData& Copy() { return Dm->PanelEditing().ToolAdjust().ToolData(); }
    // isVisibleTo ignores whether the page itself is shown and is false when any ancestor below
    // the page is hidden, so a row inside a hidden sub-panel counts as not shown.
    bool Shown(QWidget* w) { return w->isVisibleTo(Page.get()); }

    std::unique_ptr<QWidget> Page;
    std::vector<QWidget*> Places;
    TPanelsWerkzeug* Panels = nullptr;
    std::vector<TFloatPoint> Centred;
};

// Each mode shows exactly one of the three sub-panels; LabelBetrag is only checked for Swiv and
// Fill, where it reads "---".
TEST_F(TPanelsTest, FillModeShowsItsSubPanels) {
    const struct {
        TToolFillModus Mode;
        bool Fill, Move, Swiv;
        const char* Betrag;
    } cases[] = {
        {tfm_Move, false, true, false, nullptr},
        {tfm_Swiv, false, false, true, "---"},
        {tfm_Fill, true, false, false, "---"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Mode));
        Pick(Tool().ComboBoxFillMode(), c.Mode);
        EXPECT_EQ(Copy().FillMode(), c.Mode);
        EXPECT_EQ(Shown(Tool().PanelFill()), c.Fill);
        EXPECT_EQ(Shown(Tool().PanelHebenSenken()), c.Move);
        EXPECT_EQ(Shown(Tool().PanelSwivel()), c.Swiv);
        if (c.Betrag) {
            EXPECT_EQ(Tool().LabelBetrag()->text(), c.Betrag);
        }
        EXPECT_TRUE(Tool().ButtonOk()->isEnabled()) << "the change can be accepted";
    }
    // The rows of a slot follow its source.
    TFrameToolAdjustValue* einz = Tool().Value(0);
    // With tfvs_Ebene the Ebene and Offset rows show while Konst and Summe hide; with tfvs_MP4 the
    // Wert and Summe rows show while Ebene and Konst hide.
    Pick(einz->ComboBoxFillwert(), tfvs_Ebene);
    EXPECT_TRUE(Shown(einz->EbeneRow()));
    EXPECT_FALSE(Shown(einz->KonstRow()) || Shown(einz->SummeRow()));
    EXPECT_TRUE(Shown(einz->OffsetRow()));
    Pick(einz->ComboBoxFillwert(), tfvs_MP4);
    EXPECT_TRUE(Shown(einz->WertRow()) && Shown(einz->SummeRow()));
    EXPECT_FALSE(Shown(einz->EbeneRow()) || Shown(einz->KonstRow()));
    // Discarding shows the preset again.
    Tool().ButtonCancel()->click();
    EXPECT_EQ(einz->ComboBoxFillwert()->currentData().toInt(), int(tfvs_Konst));
    EXPECT_FALSE(Tool().ButtonOk()->isEnabled());
}

TEST_F(TPanelsTest, ConstantTypedIntoThePanelIsTheDepthOfTheNextStroke) {
    Dm->PinselData().SetSize(8);
    TEditZahlSpin* konst = Tool().Value(0)->EditZahlSpinFillWert();
    // Selecting all first makes the typed digits replace the current value instead of being added
    // to it.
    Edit(konst)->selectAll();
    QTest::keyClicks(Edit(konst), QStringLiteral("217"));
    EXPECT_EQ(Copy().FillWert(dfms_Einz), 217);
    EXPECT_EQ(Tool().Value(0)->LabelSumme()->text(), "217");
    EXPECT_EQ(Edit(konst)->text(), "217") << "typing is not disturbed by the panel's refresh";
    // The stroke paints with the copy, so the depth under it is already 217 while ItemTool still
    // holds its old value.
    Stroke({TPoint{300, 300}});
    EXPECT_EQ(DepthAt(300, 300), 217);
    EXPECT_NE(Dm->ToolList().ItemTool()->FillWert(dfms_Einz), 217) << "not accepted yet";
    // OK writes the copy into ItemTool and records chstt_Tool in ChangedTMap.
    Tool().ButtonOk()->click();
    EXPECT_EQ(Dm->ToolList().ItemTool()->FillWert(dfms_Einz), 217);
    EXPECT_TRUE(Dm->ChangedTMap().Contains(chstt_Tool));
}

// The copy button takes the depth of the point chosen in its menu.
TEST_F(TPanelsTest, MeasurementPointSourceMenuChoosesWhereTheConstantComesFrom) {
    TFrameToolAdjustValue* einz = Tool().Value(0);
    // Setting MP2's depth to 88 beforehand makes the value the copy button takes recognisable.
    Dm->MesspunktList().Messpunkt(tmp_MP2)->SetTiefe(88);
    // Menu entry 1 belongs to MP 2, as the ASSERT on its text confirms.
    QAction* mp2 = einz->PopupMenuMPQuelle()->actions().at(1);
    ASSERT_EQ(mp2->text(), "MP 2");
    // Triggering the entry checks it, records tmp_MP2 as the slot's MPQIndex and relabels the tool
    // button; clicking the button then copies 88 into both the copy and the field.
    mp2->trigger();
    EXPECT_EQ(Copy().MPQIndex(dfms_Einz), tmp_MP2);
    EXPECT_EQ(einz->ToolButtonMPQuelle()->text(), "MP 2");
    EXPECT_TRUE(mp2->isChecked());
    einz->ToolButtonMPQuelle()->click();
    EXPECT_EQ(Copy().FillWert(dfms_Einz), 88);
    EXPECT_EQ(einz->EditZahlSpinFillWert()->Value(), 88);

    // A plane point's menu offers the other points, not its own.
    Dialogs.Inputs = {"Neu"};
    Action("ActionEbeneAdjust_0_Add")->trigger();
    TFrameEbeneAdjustPunkt* b = Panels->EbeneAdjust()->Punkt(ebp_B);
    const QList<QAction*> items = b->PopupMenuMPQuelle()->actions();
    EXPECT_TRUE(items.at(0)->isEnabled());
    EXPECT_FALSE(items.at(1)->isEnabled()) << "Punkt B on point B";
    // Entry 3 is a separator, so the point entries sit at indexes 0 to 2.
    EXPECT_TRUE(items.at(3)->isSeparator());
}

TEST_F(TPanelsTest, PipetteButtonsShowOffTargetAndArmed) {
    // The button carries ActionToolPipette_Einz as its default action, so the icon checks on the
    // action show what the button shows.
    QToolButton* pipette = Tool().Value(0)->findChild<QToolButton*>("ToolButtonPipette");
    ASSERT_NE(pipette, nullptr);
    QAction* einz = Action("ActionToolPipette_Einz");
    ASSERT_EQ(pipette->defaultAction(), einz);
    // Three states follow MouseUsageTiefe: museti_Pipette_Einz gives PipetteIcon(1), clicking the
    // button gives museti_Pipette_EinzT and PipetteIcon(2), and a plane source resets it to
    // museti_None with PipetteIcon(0). Icons are compared by cacheKey.
    Dm->SetMouseUsageTiefe(museti_Pipette_Einz);
    EXPECT_EQ(einz->icon().cacheKey(), PipetteIcon(1).cacheKey()) << "target";
    pipette->click();
    EXPECT_EQ(Dm->MouseUsageTiefe(), museti_Pipette_EinzT);
    EXPECT_EQ(einz->icon().cacheKey(), PipetteIcon(2).cacheKey()) << "armed";
    // A plane source has no constant to pick into: the pipette is off.
    Pick(Tool().Value(0)->ComboBoxFillwert(), tfvs_Ebene);
    EXPECT_EQ(Dm->MouseUsageTiefe(), museti_None);
    EXPECT_EQ(einz->icon().cacheKey(), PipetteIcon(0).cacheKey()) << "off";
    EXPECT_FALSE(pipette->isEnabled());
    // These two checks keep the comparisons above from passing merely because the icons share a
    // key.
    EXPECT_NE(PipetteIcon(0).cacheKey(), PipetteIcon(1).cacheKey());
    EXPECT_NE(PipetteIcon(1).cacheKey(), PipetteIcon(2).cacheKey());
}

// A plane point's panel lights up while the plane tool's pointer is over its handle.
TEST_F(TPanelsTest, PointPanelHighlightFollowsTheHandleUnderThePointer) {
    // Adding a plane also switches AktTool to ttool_Ebene, which the ASSERT relies on.
    Dialogs.Inputs = {"Neu"};
    Action("ActionEbeneAdjust_0_Add")->trigger();
    ASSERT_EQ(Dm->AktTool(), ttool_Ebene);
    TFrameEbeneAdjustPunkt* c = Panels->EbeneAdjust()->Punkt(ebp_C);
    EXPECT_FALSE(c->Select());
    // Only the hovered point's panel reports Select; point A stays off, and the PanelSelect frame
    // takes the fixed highlight colour.
    Dm->PanelEditing().SetHandleMouseOver(ebp_C, true);
    EXPECT_TRUE(c->Select());
    EXPECT_EQ(c->findChild<QFrame*>("PanelSelect")->palette().color(QPalette::Window),
              QColor(0xA6, 0xCA, 0xF0));
    EXPECT_FALSE(Panels->EbeneAdjust()->Punkt(ebp_A)->Select());
    Dm->PanelEditing().SetHandleMouseOver(ebp_C, false);
    EXPECT_FALSE(c->Select());

    // The plane panel: a typed name changes the copy; cancel reads "Verwerfen" then.
    QLineEdit* name = Panels->EbeneAdjust()->EditName();
    // Right after Add the cancel button reads t_Verwerfen; after OK and Edit it reads t_Close with
    // OK off until the name changes.
    EXPECT_EQ(Panels->EbeneAdjust()->ButtonCancel()->text(), Txt(t_Verwerfen));
    Action("ActionEbeneAdjust_OK")->trigger();
    Action("ActionEbeneAdjust_0_Edit")->trigger();
    EXPECT_EQ(Panels->EbeneAdjust()->ButtonCancel()->text(), Txt(t_Close));
    EXPECT_FALSE(Panels->EbeneAdjust()->ButtonOk()->isEnabled());
    // keyClicks types at the cursor, which follows the loaded text, so "x" lands after "Neu".
    QTest::keyClicks(name, QStringLiteral("x"));
    EXPECT_EQ(Dm->PanelEditing().EbeneAdjust().EbeneData().Name(), "Neux");
    EXPECT_EQ(Panels->EbeneAdjust()->ButtonCancel()->text(), Txt(t_Verwerfen));
    EXPECT_TRUE(Panels->EbeneAdjust()->ButtonOk()->isEnabled());
}

// The point's depth label follows the point when the dispatch moves it (digit 3 held).
TEST_F(TPanelsTest, MeasurementPointPanelDepthFollowsAPointMovedByTheDispatch) {
    // Panel indexes start at 0, so Messpunkt(2) is the panel of tmp_MP3, labelled "MP 3".
    TFrameMesspunkt* panel = Panels->Messpunkt(2);
    EXPECT_EQ(panel->LabelBez()->text(), "MP 3");
    Dm->SetAktTool(ttool_Pinsel);
    for (const TPoint at : {TPoint{640, 500}, TPoint{100, 80}}) {
        // Key 3 is held down only around the click; WorkOffQueue then runs the queued work so the
        // point's depth and the label are current before they are compared.
        D().KeyDown(Qt::Key_3);
        Click(at.X, at.Y);
        D().KeyUp(Qt::Key_3);
        Dm->WorkOffQueue();
        const int depth = DepthAt(at.X, at.Y);
        EXPECT_EQ(Dm->MesspunktList().Messpunkt(tmp_MP3)->Tiefe(), depth);
        EXPECT_EQ(panel->LabelTiefe()->text(), Txt(t_TiefeCaption) + " " + QString::number(depth));
    }
    // The point's view action is left checked after the moves.
    EXPECT_TRUE(Action("Action_MP3_View")->isChecked());
}

TEST_F(TPanelsTest, MeasurementPointColourAndDoubleClick) {
    TFrameMesspunkt* panel = Panels->Messpunkt(3);
    TMesspunktData* mp4 = Dm->MesspunktList().Messpunkt(tmp_MP4);
    // Replacing ChooseColor keeps the real dialog closed; returning true reports the colour as
    // accepted.
    panel->ChooseColor = [](TColor32, TColor32& chosen) {
        chosen = 0x00FFFF00; // yellow, as the dialog gives it without alpha
        return true;
    };
    // A single click on the depth label asks for the colour: the stored colour gains a full alpha
    // byte, black text is chosen as BlackTextOn gives for yellow, and the colour panel shows the
    // plain RGB.
    QTest::mouseClick(panel->LabelTiefe(), Qt::LeftButton);
    EXPECT_EQ(mp4->Color(), 0xFFFFFF00u);
    EXPECT_EQ(panel->LabelTiefe()->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(panel->PanelColor()->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x00));

    // A double click on the name makes the point visible and asks for exactly one centre, rounded
    // to whole pixels: 320.6 becomes 321 and 240.4 becomes 240.
    mp4->SetVisible(false);
    mp4->SetPosition(TFloatPoint{320.6f, 240.4f});
    QTest::mouseDClick(panel->LabelBez(), Qt::LeftButton);
    EXPECT_TRUE(mp4->Visible());
    ASSERT_EQ(Centred.size(), 1u);
    EXPECT_EQ(Centred[0], (TFloatPoint{321, 240}));
    EXPECT_TRUE(panel->LabelBez()->toolTip().endsWith(Txt(t_MesspunktHint)));
}

// The colour dialog is a modal window like every other: while it is open the painting queue
// waits (the real dialog and the real 10 ms timer), and works off once it is closed.
TEST_F(TPanelsTest, TheColourDialogHoldsThePaintingQueue) {
    TFrameMesspunkt* panel = Panels->Messpunkt(1);
    // The real queue timer is switched on and one update put into the queue, so work is waiting
    // when the dialog opens.
    Dm->SetQueueTimerEnabled(true);
    Dm->PinselDraw().AddUpdateDraw(TRect{0, 0, 10, 10});
    bool held = false, waited = false;
    // QTest::mouseClick returns only once the modal dialog is closed, so this timer fires inside
    // the dialog's loop, notes the hold and the queue, and then closes the dialog.
    QTimer::singleShot(150, [&] {
        held = TDialogHold::IsHeld();
        waited = !Dm->PinselDraw().QueueEmpty();
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    // ChooseColor is not replaced here, so the click opens the real colour dialog.
    QTest::mouseClick(panel->LabelTiefe(), Qt::LeftButton);
    EXPECT_TRUE(held);
    EXPECT_TRUE(waited) << "the queue was worked off behind the dialog";
    // After the dialog closes, 100 ms of event loop give the 10 ms timer time to empty the queue.
    SpinEventLoop(100);
    EXPECT_TRUE(Dm->PinselDraw().QueueEmpty());
    Dm->SetQueueTimerEnabled(false);
}

// The greys 128 and 129 bracket the threshold: 0xFF808080 gives white text and 0xFF818181 black,
// and the last case shows the alpha byte is ignored.
TEST(MesspunktAnzeige, DepthTextIsReadableOnEveryColour) {
    const struct {
        TColor32 Colour;
        bool Black;
    } cases[] = {
        {0xFFFFFF00, true},  // yellow
        {0xFF00007F, false}, // dark blue
        {0xFF808080, false}, // mid grey 128: not above 128
        {0xFF818181, true},  // grey 129
        {0x00FFFFFF, true},  // white without alpha: alpha plays no part
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMesspunktAnzeige::BlackTextOn(c.Colour), c.Black) << std::hex << c.Colour;
}

// Every panel, rendered for looking at: the page in each fill mode and with a plane edited.
TEST_F(TPanelsTest, PanelsRenderedToPictures) {
    // The first picture shows the page as set up, before any fill mode is picked.
    EXPECT_TRUE(Shot("panels-werkzeug-fill"));
    Pick(Tool().ComboBoxFillMode(), tfm_Move);
    Pick(Tool().Value(2)->ComboBoxFillwert(), tfvs_MP2);
    EXPECT_TRUE(Shot("panels-werkzeug-move"));
    Pick(Tool().ComboBoxFillMode(), tfm_Swiv);
    // The swivel picture uses a 1000 tall page.
    Page->resize(390, 1000);
    EXPECT_TRUE(Shot("panels-werkzeug-swivel"));
    // "Boden" names a plane added from slot 3.
    Dialogs.Inputs = {"Boden"};
    Action("ActionEbeneAdjust_3_Add")->trigger();
    // The fixture does not switch the editor places itself, so the test shows the one matching
    // ToolEditView, as the main window does.
    Places[1]->setVisible(Dm->ToolEditView() == tev_Tool);
    Places[2]->setVisible(Dm->ToolEditView() != tev_Tool);
    // Hovering point A puts the highlight into the last picture.
    Dm->PanelEditing().SetHandleMouseOver(ebp_A, true);
    EXPECT_TRUE(Shot("panels-werkzeug-ebene"));
}

// Each depth the armed pipette picks shows in the constant field at once.
TEST_F(TPanelsTest, PickedDepthShowsInThePanel) {
    TEditZahlSpin* konst = Tool().Value(0)->EditZahlSpinFillWert();
    // Clicking the pipette button arms it and switches AktTool to ttool_Pipette.
    Tool().Value(0)->findChild<QToolButton*>("ToolButtonPipette")->click();
    ASSERT_EQ(Dm->AktTool(), ttool_Pipette);
    // Three points check that every pick updates the copy and the field, not only the first.
    for (const TPoint at : {TPoint{640, 500}, TPoint{100, 80}, TPoint{900, 200}}) {
        Click(at.X, at.Y);
        EXPECT_EQ(Copy().FillWert(dfms_Einz), DepthAt(at.X, at.Y));
        EXPECT_EQ(konst->Value(), DepthAt(at.X, at.Y));
    }
}
