/*
 * Tests the batch template editor with scripted dialogs. Buttons and a file drop insert
 * placeholders and file names at the caret, and OK writes the editor lines back into TBatchData.
 * Discarding keeps the old template, and a test run receives the editor's current lines. A label
 * warns about placeholders inside nested commands. Execute runs a modal window, so each test
 * queues its actions on a zero-delay timer that fires inside that window's event loop.
 */
#include "app/FormEditBatch.h"
#include "support/ScriptedDialogs.h"
#include "texts/Text.h"

#include "WindowShots.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

class FormEditBatch : public ::testing::Test {
protected:
    QPushButton* Button(const char* name) {
        return window.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Runs Execute on `data`; inside the modal window, `during` runs.
    bool Execute(TBatchData& data, std::function<void()> during) {
        // The zero timer fires only once window.Execute has entered its event loop; run directly,
        // the actions would happen before the window opened.
        QTimer::singleShot(0, &window, [during] { during(); });
        return window.Execute(data);
    }
    void Drop(const QStringList& files) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& f : files)
            urls << QUrl::fromLocalFile(f);
        mime.setUrls(urls);
        // As a drag arrives: entered first, then dropped.
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        EXPECT_TRUE(drop.isAccepted());
    }

    TScriptedDialogs dialogs;
    // Declared after dialogs, so dialogs already exists when the window is built with it.
    TFormEditBatch window{dialogs};
};

} // namespace

TEST_F(FormEditBatch, ButtonsAndDropsInsertAtTheCaretAndOkHandsTheTemplateBack) {
    TBatchData data(QStringLiteral("Batch"));
    data.SetBatchTemplate({QStringLiteral("echo start")});
    // The file name the scripted dialog hands back when ButtonInsertFile asks for a file.
    dialogs.FileNames = {QStringLiteral("/opt/stereo/einstellungen.ini")};
    const bool ok = Execute(data, [&] {
        QPlainTextEdit* memo = window.Memo();
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("echo start"));
        memo->moveCursor(QTextCursor::End);
        memo->insertPlainText(QStringLiteral("\nconvert "));
        Button("ButtonInsertPlaceholderMono")->click();
        memo->insertPlainText(QStringLiteral(" "));
        Button("ButtonInsertPlaceholderDMap")->click();
        memo->insertPlainText(QStringLiteral(" "));
        // Inserts the scripted file name at the caret, after the placeholders typed before it.
        Button("ButtonInsertFile")->click();
        // Only the first of several dropped files counts.
        memo->insertPlainText(QStringLiteral(" "));
        // The space in "a b.png" is inserted unquoted, as the expected line below shows.
        Drop({QStringLiteral("/daten/a b.png"), QStringLiteral("/daten/zweite.png")});
        window.findChild<QCheckBox*>(QStringLiteral("CheckBoxCmdShowHide"))->setChecked(true);
        EXPECT_TRUE(SaveWindowShot(window, QStringLiteral("batch-editor"), true));
        // OK closes the modal window, so Execute returns true.
        Button("ButtonOk")->click();
    });
    ASSERT_TRUE(ok);
    // The first line stays; the second joins typed text, both placeholders, the dialog's file and
    // the first dropped file, in the order they were inserted.
    EXPECT_EQ(data.BatchTemplate(),
              QStringList({QStringLiteral("echo start"),
                           QStringLiteral("convert [MONO] [DMAP] /opt/stereo/einstellungen.ini "
                                          "/daten/a b.png")}));
    EXPECT_TRUE(data.CmdShowHide());
    // OK also switches the batch on, although the test never set it.
    EXPECT_TRUE(data.UseBatch());
}

TEST_F(FormEditBatch, DiscardingKeepsTheTemplateAndTheTestRunUsesTheEditorsLines) {
    TBatchData data(QStringLiteral("Batch"));
    data.SetBatchTemplate({QStringLiteral("alt")});
    QStringList ranWith;
    // Without a way to run, the test run is not offered.
    EXPECT_FALSE(Button("ButtonStartTestRun")->isEnabled());
    window.SetTestRun([&](const TBatchData& d) { ranWith = d.BatchTemplate(); });
    const bool ok = Execute(data, [&] {
        window.Memo()->selectAll();
        Button("ButtonInsertExample")->click();
        EXPECT_EQ(window.Memo()->toPlainText(), Txt(t_BatchExample));
        // The test run receives the editor's lines, the example, not the stored template.
        Button("ButtonStartTestRun")->click();
        // Leaving through this button makes Execute return false and leaves data untouched, as the
        // checks below show.
        Button("Buttonignore")->click();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(ranWith, QStringList({Txt(t_BatchExample)}));
    EXPECT_EQ(data.BatchTemplate(), QStringList({QStringLiteral("alt")}));
    EXPECT_FALSE(data.UseBatch());
}

// A placeholder only an inner program replaces is named under the editor as it is typed.
TEST_F(FormEditBatch, WarnsAtPlaceholdersOnlyAnInnerProgramReplaces) {
    auto* warning = window.findChild<QLabel*>(QStringLiteral("LabelPlaceholderWarning"));
    ASSERT_TRUE(warning);
    window.show();
    window.Memo()->setPlainText(QStringLiteral("run \"[MONO]\"\nsh -c 'run [DMAP]'"));
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text(),
              FormatText(t_BatchInnerPlaceholder, {"2", "[DMAP]", "TSN_DMAP", "TSN_DMAP"}));
    EXPECT_TRUE(SaveWindowShot(window, QStringLiteral("batch-editor-warning"), true));
    // Replacing the placeholder by the environment variable clears the warning.
    window.Memo()->setPlainText(QStringLiteral("run \"[MONO]\"\nsh -c 'run \"$TSN_DMAP\"'"));
    EXPECT_FALSE(warning->isVisible());
    window.hide();
}
