/*
 * Drives the whole program through the TProgramTest fixture. Start brings up the main window,
 * Main() reaches its widgets, and Dm() reaches the program's working state and settings. Each test
 * sends key, mouse or drop events, or triggers named actions, then checks the state and widgets.
 * Questions and file prompts are answered from the queued Dialogs.Answers and Dialogs.Inputs, and
 * each question asked is recorded in Dialogs.Asked. WorkOffQueue is called after steps whose work
 * is queued, so their results exist before the checks.
 */
#include "ProgramFixture.h"

#include "app/AutoSavePanel.h"
#include "app/FormCalcHoehenlinien.h"
#include "app/FormEditBatch.h"
#include "app/FormMaskeMerge.h"
#include "app/ImageView.h"
#include "app/MainToolBar.h"
#include "app/MaskOptions.h"
#include "app/RecentMenu.h"
#include "texts/BuiltInLanguages.h"
#include "texts/Text.h"
#include "widgets/EditZahlSpin.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>

namespace {

class MainWindowInput : public TProgramTest {
protected:
    // Drops files on the main window as the desktop does.
    void Drop(const QStringList& files) {
        // The events only point at this data, so it must outlive both sendEvent calls.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& f : files)
            urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        const QPointF at(200, 200);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Main(), &enter);
        // If the enter event is not accepted, the drop would never be delivered in a real drag.
        // The ASSERT returns only from Drop, not from the calling test.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&Main(), &drop);
        // The drop only queues the opening; running the queue makes its result visible to the
        // caller.
        Dm().WorkOffQueue();
    }

    // A pending change of the depth map of the open pair.
    void ChangeDepth() {
        // One changed pixel plus the chgst_TMap flag is enough for closing to ask about unsaved
        // depth-map changes.
        Dm().Tiefenmap().SetPixel(3, 3, DepthGrey(7));
        Dm().SetChangedTMap(chgst_TMap);
    }

    static QByteArray Bytes(const QString& file) {
        QFile f(file);
        // A missing or unreadable file gives an empty array, so the before/after comparison still
        // works.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(MainWindowInput, AltNeverOpensTheMenuAndInvertsTheMaskModeWhileHeld) {
    Start();
    Action("ActionMaskModusAdd")->trigger();
    QWidget* view = Main().View();
    view->setFocus();
    // The mode starts as Add, and holding Alt flips it to Sub. Releasing Alt restores Add and must
    // not hand the keyboard to the menu bar.
    QTest::keyPress(view, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(Dm().KeyAltPressed());
    EXPECT_TRUE(Action("ActionMaskModusSub")->isChecked());
    EXPECT_FALSE(Action("ActionMaskModusAdd")->isChecked());
    QTest::keyRelease(view, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_FALSE(Dm().KeyAltPressed());
    EXPECT_TRUE(Action("ActionMaskModusAdd")->isChecked());
    // A released Alt would leave the menu bar in keyboard mode with its first menu active.
    EXPECT_EQ(Main().menuBar()->activeAction(), nullptr);
    EXPECT_FALSE(Main().menuBar()->hasFocus());
    EXPECT_EQ(Dm().MaskEditModus(), medmo_Add);
}

TEST_F(MainWindowInput, KeypadAndMainKeyboardDigitsShareOneEntry) {
    Start();
    QWidget* view = Main().View();
    const struct {
        Qt::KeyboardModifiers Pressed, Released;
    } cases[] = {
        {Qt::KeypadModifier, Qt::KeypadModifier},
        {Qt::NoModifier, Qt::NoModifier},
        {Qt::KeypadModifier, Qt::NoModifier},
        {Qt::NoModifier, Qt::KeypadModifier},
    };
    // The cases cover every mix of keypad and main-keyboard press and release. Digit 3 must be
    // entered and cleared by its key alone, whichever modifier came with the release.
    for (const auto& c : cases) {
        QTest::keyPress(view, Qt::Key_3, c.Pressed);
        EXPECT_TRUE(Dm().Key1_8Pressed(3));
        EXPECT_FALSE(Dm().Key1_8Pressed(2));
        QTest::keyRelease(view, Qt::Key_3, c.Released);
        EXPECT_FALSE(Dm().Key1_8Pressed(3));
    }
    // 9 and 0 are no point keys.
    QTest::keyPress(view, Qt::Key_9, Qt::KeypadModifier);
    // A keypad 9 must not light any of the eight point keys.
    for (int digit = 1; digit <= 8; ++digit)
        EXPECT_FALSE(Dm().Key1_8Pressed(digit));
    QTest::keyRelease(view, Qt::Key_9, Qt::KeypadModifier);
}

TEST_F(MainWindowInput, DroppedWorkStateFileOpensAndOtherFilesDoNothing) {
    Start();
    const QString root = Project(QStringLiteral("p"), {"a", "b"});
    OpenPair(root, QStringLiteral("a"));
    const QString dmap = Dir.path(QStringLiteral("Arbeit.DMAP"));
    // The work-state file records pair a. Opening b afterwards makes any later return to a come
    // only from a drop.
    ASSERT_TRUE(Dm().SaveIniFile(dmap, true));
    OpenPair(root, QStringLiteral("b"));
    ASSERT_TRUE(Dm().Verzeichnis().StartTMapBild().endsWith(QStringLiteral("TM/b.png")));

    // A dropped depth-map picture does not open anything; only a work-state file does, and only
    // when it is the first of the dropped files.
    Drop({root + QStringLiteral("TM/a.png")});
    EXPECT_TRUE(Dm().Verzeichnis().StartTMapBild().endsWith(QStringLiteral("TM/b.png")));
    // Of several files only the first counts.
    Drop({root + QStringLiteral("mono/a.png"), dmap});
    EXPECT_TRUE(Dm().Verzeichnis().StartTMapBild().endsWith(QStringLiteral("TM/b.png")));

    Drop({dmap, root + QStringLiteral("mono/b.png")});
    EXPECT_TRUE(Dm().Verzeichnis().StartTMapBild().endsWith(QStringLiteral("TM/a.png")));
    // The width of 48 shows that the depth map of pair a was really loaded, not just its path
    // recorded.
    EXPECT_EQ(Dm().Tiefenmap().Width(), 48);
}

TEST_F(MainWindowInput, DroppedFileNameGoesIntoTheShownBatchEditor) {
    Start();
    TFormEditBatch& batch = Program->EditBatch();
    batch.Memo()->setPlainText(QStringLiteral("run "));
    batch.Memo()->moveCursor(QTextCursor::End);
    batch.show();
    // With the batch editor shown, a dropped name is inserted at its cursor as it stands, space
    // included, instead of being opened.
    Main().FileDropped(QStringLiteral("/tmp/bild 1.png"));
    EXPECT_EQ(batch.Memo()->toPlainText(), QStringLiteral("run /tmp/bild 1.png"));
    batch.hide();
}

TEST_F(MainWindowInput, CloseQueryWithAChangedDepthMap) {
    const struct {
        TMsgButton Answer;
        bool Closed, Saved;
    } cases[] = {
        {TMsgButton::mbCancel, false, false},
        {TMsgButton::mbNo, true, false},
        {TMsgButton::mbYes, true, true},
    };
    // Each case starts a fresh program on a fresh project. Cancel keeps the window and leaves the
    // file unchanged, No closes without writing, and Yes writes the file, so its bytes differ.
    for (const auto& c : cases) {
        Start();
        const QString root = Project(QStringLiteral("p"), {"a"});
        OpenPair(root, QStringLiteral("a"));
        const QString depthFile = root + QStringLiteral("TM/a.png");
        const QByteArray before = Bytes(depthFile);
        ChangeDepth();
        Dialogs.Asked.clear();
        Dialogs.Answers = {c.Answer};
        // Close reports whether the window closed. The streamed answer code names the failing
        // case.
        EXPECT_EQ(Close(), c.Closed) << int(c.Answer);
        ASSERT_EQ(Dialogs.Asked.size(), 1);
        EXPECT_EQ(Dialogs.Asked[0], Txt(t_TiefenMapSaveQuest));
        EXPECT_EQ(Main().isVisible(), !c.Closed);
        EXPECT_EQ(Bytes(depthFile) != before, c.Saved) << int(c.Answer);
        if (!c.Closed) {
            // The pair stays open with its change; "No" on a second try lets the program end.
            EXPECT_TRUE(Dm().ChangedTMap().Contains(chgst_TMap));
            Dialogs.Answers = {TMsgButton::mbNo};
            // Answering No on a second close ends the program before the next case starts it
            // again.
            EXPECT_TRUE(Close());
        }
        // Removing the project lets the next case's Project call build it anew.
        QDir(root).removeRecursively();
    }
}

TEST_F(MainWindowInput, NumberFieldsForwardToTheMaskToolSettings) {
    Start();
    TMaskOptions* mask = Main().ToolBar()->MaskOptions();
    const struct {
        double Typed;
        int Stored;
    } radii[] = {{12, 10}, {13, 15}, {50, 50}, {5, 5}};
    for (const auto& r : radii) {
        mask->EdgeSearchRadius()->SetValue(r.Typed);
        EXPECT_EQ(Dm().MaskSettings().EdgeSearchRadius(), r.Stored) << r.Typed;
    }
    EXPECT_EQ(mask->SobelThreshold()->Step(), 10);
    EXPECT_EQ(mask->EdgeSearchRadius()->Step(), 5);
    mask->Toleranz()->SetValue(33);
    EXPECT_EQ(Dm().MaskSettings().WizardToleranz(), 33);
    mask->SobelThreshold()->SetValue(90);
    EXPECT_EQ(Dm().MaskSettings().SobelThreshold(), 90);

    // The Sobel edges are shown while the threshold field has the focus.
    Dm().SetAktTool(ttool_MaskiereMagnet);
    EXPECT_FALSE(Dm().Layers().Sobel.Visible());
    mask->SobelThreshold()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Dm().Layers().Sobel.Visible());
    Main().View()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Dm().Layers().Sobel.Visible());

    // The detection modes in their order, each item carrying its mode.
    QComboBox* modes = mask->ComboBoxWizardFillModus();
    // There are six modes in a fixed order. Each item carries its mode as data, so code reading
    // the choice uses itemData rather than the row number.
    ASSERT_EQ(modes->count(), 6);
    EXPECT_EQ(modes->itemText(5), Txt(t_wizfm_Sobel));
    EXPECT_EQ(modes->itemData(5).toInt(), int(wizfm_Sobel));
}

TEST_F(MainWindowInput, BrushFieldsFollowTheBrushBothWays) {
    Start();
    auto* size = Child<TEditZahlSpin>("EditZahlSpinPinselSize");
    ASSERT_NE(size, nullptr);
    // One size field feeds both the brush data and the brush mask.
    size->SetValue(77);
    EXPECT_EQ(Dm().PinselData().Size(), 77);
    EXPECT_EQ(Dm().PinselMask().PinselSize(), 77);
    // A size changed elsewhere (dragging on the picture) shows in the field.
    Dm().PinselData().SetSize(120);
    EXPECT_EQ(size->IntValue(), 120);

    auto* grad = Child<TEditZahlSpin>("EditZahlSpinPinselGrad");
    // Focus on the grad field shows PanelGradAdjustView, and moving focus away hides it again.
    grad->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Main().PanelGradAdjustView()->isVisible());
    Main().View()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Main().PanelGradAdjustView()->isVisible());
}

TEST_F(MainWindowInput, AutoSavePanelSetsTheDelayInMinutes) {
    Start();
    TAutoSavePanel* panel = Main().ToolBar()->AutoSave();
    // The delay is kept in seconds and shown in minutes: 300 seconds shows as 5. The field allows
    // 1 to 30, and OK stores 12 minutes as 720 seconds and returns to the status face.
    Dm().SetAutoSaveTime(5 * 60);
    QTest::mouseClick(panel->PanelAutoSave(), Qt::LeftButton);
    EXPECT_EQ(panel->currentWidget(), panel->PanelAutoSaveAdjust());
    EXPECT_EQ(panel->SpinEditAutoSaveTimeAdjust()->value(), 5);
    EXPECT_EQ(panel->SpinEditAutoSaveTimeAdjust()->minimum(), 1);
    EXPECT_EQ(panel->SpinEditAutoSaveTimeAdjust()->maximum(), 30);
    panel->SpinEditAutoSaveTimeAdjust()->setValue(12);
    QTest::mouseClick(panel->BitBtnAutoSaveAdjustOK(), Qt::LeftButton);
    EXPECT_EQ(Dm().AutoSaveTime(), 12 * 60);
    EXPECT_EQ(panel->currentWidget(), static_cast<QWidget*>(panel->PanelAutoSave()));
}

// Every face of the auto-save status fits its panel whole, in both built-in languages: no
// word is cut at the panel's edge.
TEST_F(MainWindowInput, AutoSaveStatusFitsItsPanelInBothLanguages) {
    Start();
    QLabel* status = Main().ToolBar()->AutoSave()->PanelAutoSave();
    // Each language's four status texts are measured with the label's own font. The running and
    // pause faces get sample arguments, "-120" and ".jpeg", filled in.
    const QFontMetrics metrics(status->font());
    for (const TBuiltInLanguage language : kBuiltInLanguages) {
        TText t;
        t.ReadBuiltIn(language);
        for (const QString& text :
             {t.Get(t_AutoSaveStatus_Off), t.Get(t_AutoSaveStatus_Akt),
              FormatText(t.Get(t_AutoSaveStatus_Run), {QStringLiteral("-120")}),
              FormatText(t.Get(t_AutoSaveStatus_Pause), {QStringLiteral(".jpeg")})}) {
            // The measuring box is made large so the box itself never limits the measured size.
            // The result is then compared with the label's contents rectangle.
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, 10000, 10000), int(status->alignment()), text);
            const QRect room = status->contentsRect();
            EXPECT_LE(needed.width(), room.width()) << text.toStdString();
            EXPECT_LE(needed.height(), room.height()) << text.toStdString();
        }
    }
}

TEST_F(MainWindowInput, ProgressBarTakesThePlaceOfTheAutoSaveStatusWhileWorkRuns) {
    Start();
    TAutoSavePanel* panel = Main().ToolBar()->AutoSave();
    // Every step of opening a pair shows the bar at its value.
    const QString root = Project(QStringLiteral("p"), {"a"});
    // SetProgress with true turns the panel to its progress page at that value. With false it
    // returns to the status face.
    Dm().Host().SetProgress(40, true);
    EXPECT_EQ(panel->currentWidget(), panel->PanelProgress());
    EXPECT_EQ(panel->ProgressBar()->value(), 40);
    Dm().Host().SetProgress(0, false);
    EXPECT_EQ(panel->currentWidget(), static_cast<QWidget*>(panel->PanelAutoSave()));
    // After a whole pair is opened, the status face is back and the bar is reset to 0.
    OpenPair(root, QStringLiteral("a"));
    EXPECT_EQ(panel->currentWidget(), static_cast<QWidget*>(panel->PanelAutoSave()));
    EXPECT_EQ(panel->ProgressBar()->value(), 0);
}

TEST_F(MainWindowInput, MaskSelectorsFollowTheMaskList) {
    Start();
    QComboBox* selector = Main().ToolBar()->MaskOptions()->ComboBoxMasken();
    ASSERT_EQ(selector->count(), 1);
    // The queued inputs answer the name prompts in order. Each new mask becomes the current one,
    // so the selectors list the starting mask plus the two new ones.
    Dialogs.Inputs = {QStringLiteral("Himmel"), QStringLiteral("Boden")};
    Action("ActionMaskeNew")->trigger();
    Action("ActionMaskeNew")->trigger();
    ASSERT_EQ(selector->count(), 3);
    EXPECT_EQ(selector->currentText(), QStringLiteral("Boden"));
    EXPECT_EQ(Program->MaskeMerge().ComboBoxMasken()->count(), 3);

    // Choosing a mask in the selector makes it the current one.
    selector->activated(1);
    EXPECT_EQ(Dm().MaskenList().ItemIndex(), 1);
    EXPECT_EQ(Dm().MaskenList().Item()->Name(), QStringLiteral("Himmel"));

    // A renamed mask shows its new name in both selectors.
    Dialogs.Inputs = {QStringLiteral("Wolken")};
    // Renaming works on the current mask, index 1, and must keep that row selected.
    Action("ActionMaskeRename")->trigger();
    EXPECT_EQ(selector->itemText(1), QStringLiteral("Wolken"));
    EXPECT_EQ(Program->MaskeMerge().ComboBoxMasken()->itemText(1), QStringLiteral("Wolken"));
    EXPECT_EQ(selector->currentIndex(), 1);
}

// The short-cuts of other image editors reach their commands through the window's key handling,
// and the caption marks a depth map with unsaved changes until it is saved.
TEST_F(MainWindowInput, CommonShortcutsAndTheUnsavedMarkOfTheCaption) {
    const QString root = Project(QStringLiteral("p"), {"a"});
    // Starting with both files of a pair opens it right away.
    Start({root + QStringLiteral("mono/a.png"), root + QStringLiteral("TM/a.png")});
    QMenu* file = Main().menuBar()->findChild<QMenu*>(QStringLiteral("MenuDatei"));
    ASSERT_NE(file, nullptr);
    // Each of these commands sits in the File menu and has a key sequence.
    for (const char* name : {"ActionFileSave", "ActionFileSaveAs", "ActionClose"}) {
        EXPECT_TRUE(file->actions().contains(Action(name))) << name;
        EXPECT_FALSE(Action(name)->shortcut().isEmpty()) << name;
    }
    EXPECT_FALSE(Main().isWindowModified());
    const Bitmap32 opened = Dm().Tiefenmap();

    // One brush stroke across the picture: one undo step, and the caption's mark.
    Action("ActionPinsel")->trigger();
    TImageView* view = Main().View();
    // ToWidget maps picture coordinates to widget coordinates. The stroke runs from x 8 to x 40 at
    // y 16 in eight moves, which gives a single undo step.
    const QPoint from = view->Viewport().ToWidget(QPointF(8, 16)).toPoint();
    const QPoint to = view->Viewport().ToWidget(QPointF(40, 16)).toPoint();
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 8; ++i)
        QTest::mouseMove(view, from + (to - from) * i / 8);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    Dm().WorkOffQueue();
    const Bitmap32 painted = Dm().Tiefenmap();
    // The map must really change, or the undo and redo checks below would prove nothing.
    ASSERT_FALSE(painted.SamePixels(opened));
    EXPECT_TRUE(Main().isWindowModified());
    EXPECT_TRUE(Main().windowTitle().startsWith(QStringLiteral("[*]")));

    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m) {
        QTest::keyClick(view, k, m);
        Dm().WorkOffQueue();
    };
    // The loop runs twice: Ctrl+Z undoes each time, and the redo is Ctrl+Shift+Z on the first pass
    // and Ctrl+Y on the second.
    for (const Qt::KeyboardModifiers redo :
         {Qt::ControlModifier | Qt::ShiftModifier, Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(Dm().Tiefenmap().SamePixels(opened));
        key(redo == Qt::ControlModifier ? Qt::Key_Y : Qt::Key_Z, redo);
        EXPECT_TRUE(Dm().Tiefenmap().SamePixels(painted));
    }

    // Ctrl+S saves in place and clears the mark.
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Main().isWindowModified());
    Bitmap32 saved;
    // The file on disk must hold the painted pixels, not the opened ones.
    ASSERT_TRUE(LoadPictureFile(saved, root + QStringLiteral("TM/a.png")));
    EXPECT_TRUE(saved.SamePixels(painted));

    // Ctrl+Q ends the program the usual way: nothing is pending, so no question.
    Dialogs.Asked.clear();
    // After the save nothing is pending, so Ctrl+Q closes without a question.
    key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(Main().isVisible());
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
}

// File › Recent lists the work-state files newest first each time the File menu opens; an entry
// opens its pair, and one whose file is gone goes from the list with a message.
TEST_F(MainWindowInput, RecentMenuOpensWorkStateFilesAndDropsOnesThatAreGone) {
    const QString root = Project(QStringLiteral("p"), {"a", "b"});
    Start({root + QStringLiteral("mono/a.png"), root + QStringLiteral("TM/a.png")});
    QMenu* file = Main().menuBar()->findChild<QMenu*>(QStringLiteral("MenuDatei"));
    auto* recent = Main().menuBar()->findChild<TRecentMenu*>(QStringLiteral("MenuZuletzt"));
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(file->actions().contains(recent->menuAction()));
    // Emitting aboutToShow rebuilds the list as opening the menu would. With nothing saved yet,
    // the submenu is disabled.
    emit file->aboutToShow();
    EXPECT_FALSE(recent->isEnabled());
    for (const char* name : {"a", "b"}) {
        OpenPair(root, QString::fromLatin1(name));
        // A change mark makes the save write. Each save adds that pair's .dmap file under tsn/, so
        // b, saved last, comes first.
        Dm().SetChangedTMap(chstt_Tool);
        Action("ActionFileSave")->trigger();
    }
    emit file->aboutToShow();
    ASSERT_TRUE(recent->isEnabled());
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_EQ(recent->actions()[0]->text(),
              QStringLiteral("&1 ") + root + QStringLiteral("tsn/b.dmap"));
    EXPECT_EQ(recent->actions()[1]->text(),
              QStringLiteral("&2 ") + root + QStringLiteral("tsn/a.dmap"));

    // Opening entry 2 loads pair a and moves it to the top at the next rebuild.
    recent->actions()[1]->trigger();
    Dm().WorkOffQueue();
    EXPECT_EQ(Dm().Verzeichnis().StartTMapBild(), root + QStringLiteral("TM/a.png"));
    emit file->aboutToShow();
    EXPECT_EQ(recent->actions()[0]->text(),
              QStringLiteral("&1 ") + root + QStringLiteral("tsn/a.dmap"));

    // b's file is removed. Its entry, now second, brings one message naming the path, leaves pair
    // a open, and is dropped from the list.
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("tsn/b.dmap")));
    Dialogs.Asked.clear();
    recent->actions()[1]->trigger();
    ASSERT_EQ(Dialogs.Asked.size(), 1);
    EXPECT_TRUE(Dialogs.Asked[0].contains(root + QStringLiteral("tsn/b.dmap")));
    EXPECT_EQ(Dm().Verzeichnis().StartTMapBild(), root + QStringLiteral("TM/a.png"));
    emit file->aboutToShow();
    EXPECT_EQ(recent->actions().size(), 1);
}

// The contour-line window opens on heights its own "Berechnen" accepts: the open depth map's
// lowest to highest depth, mapped onto the same values. Heights the person set stay.
TEST_F(MainWindowInput, ContourWindowStartsFromTheDepthMapsRange) {
    const QString root = Project(QStringLiteral("p"), {"a"});
    Start({root + QStringLiteral("mono/a.png"), root + QStringLiteral("TM/a.png")});
    // The red channel is scanned for the depth range. Starting at 255 and 0 lets any pixel update
    // both ends.
    int lowest = 255, highest = 0;
    const Bitmap32& depth = Dm().Tiefenmap();
    for (int y = 0; y < depth.Height(); ++y)
        for (int x = 0; x < depth.Width(); ++x) {
            lowest = std::min<int>(lowest, RedOf(depth.Pixel(x, y)));
            highest = std::max<int>(highest, RedOf(depth.Pixel(x, y)));
        }
    // A flat map would make the range checks meaningless.
    ASSERT_LT(lowest, highest);

    TFormCalcHoehenlinien& window = Program->CalcHoehenlinien();
    Action("ActionHoehenlinien")->trigger();
    EXPECT_TRUE(window.isVisible());
    // Both the height range and the depth range start at the map's lowest and highest depth.
    THoehenlinienEingabe e = window.Eingabe();
    EXPECT_EQ(e.HLMin, lowest);
    EXPECT_EQ(e.HLMax, highest);
    EXPECT_EQ(e.TMMin, lowest);
    EXPECT_EQ(e.TMMax, highest);
    window.findChild<QPushButton*>(QStringLiteral("ButtonCalculate"))->click();
    const QStringList table = window.Table();
    // The table must hold its header and at least two further lines.
    ASSERT_GT(table.size(), 2);
    EXPECT_EQ(table[0], Txt(t_CalcHoeLinTabCapt));

    e.HLMin = 100;
    e.HLMax = 900;
    // Heights set here must survive closing and reopening the window.
    window.SetEingabe(e);
    window.close();
    Action("ActionHoehenlinien")->trigger();
    EXPECT_EQ(window.Eingabe().HLMin, 100);
    EXPECT_EQ(window.Eingabe().HLMax, 900);
    window.close();
}
