/*
 * These tests drive the folder set-up window through TVerzeichnisSetup::Execute with scripted file
 * choices. The fixture builds a temporary tree holding M/a.jpg and TM/a.png. Each test hands
 * Execute a mono path, a depth path and a callback. The callback runs inside the modal window,
 * reads its edits and labels, and closes it with Button4 (confirm) or ButtonCancel. After Execute
 * returns, the tests check its result, the setup's chosen paths and the questions recorded in
 * dialogs.Asked.
 */
#include "app/FormVerzeichnis.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "texts/Text.h"

#include "WindowShots.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A project tree root/M/a.jpg, root/TM/a.png and the window over a folder set-up.
class FormVerzeichnis : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"M", "TM"})
            ASSERT_TRUE(QDir().mkpath(dir.path(QString::fromLatin1(folder))));
        for (const char* file : {"M/a.jpg", "TM/a.png"}) {
            QFile f(dir.path(QString::fromLatin1(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
    }
    // Runs Execute with the two picture choices; inside the modal window, `during` runs.
    bool Execute(const QString& mono, const QString& depth, std::function<void()> during) {
        // The scripted dialogs answer the window's two file questions in this order, mono first
        // and depth map second.
        dialogs.FileNames = {mono, depth};
        // A zero-delay timer fires only once an event loop runs, so `during` runs after Execute
        // has opened the window. The callbacks must close the window themselves, which lets
        // Execute return.
        QTimer::singleShot(0, &window, [during] { during(); });
        return setup.Execute(dialogs, window);
    }
    QLabel* Label(const char* name) { return window.findChild<QLabel*>(QString::fromLatin1(name)); }
    QPushButton* Button(const char* name) {
        return window.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // This is an exact match on the WindowText palette entry. Any other shade counts as not
    // marked.
    bool IsRed(QLabel* label) {
        return label->palette().color(QPalette::WindowText) == QColor(0xC6, 0x28, 0x28);
    }

    TTestDir dir;
    TScriptedDialogs dialogs;
    TVerzeichnisSetup setup;
    // Members are built in declaration order, so `dialogs` exists before the window that takes it.
    // They are destroyed in the reverse order.
    TFormVerzeichnis window{dialogs};
};

} // namespace

TEST_F(FormVerzeichnis, ShowsTheProposedFoldersAndOpensWithTheConfirmButton) {
    bool checked = false;
    const bool ok = Execute(dir.path("M/a.jpg"), dir.path("TM/a.png"), [&] {
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.Edit(vzf_Mono)->text(), dir.path("M/"));
        EXPECT_EQ(window.Edit(vzf_TMap)->text(), dir.path("TM/"));
        // The tsn folder is proposed although SetUp never creates it.
        EXPECT_EQ(window.Edit(vzf_TSNP)->text(), dir.path("tsn/"));
        EXPECT_EQ(Label("LabelMonobild")->text(), QStringLiteral("a.jpg"));
        EXPECT_FALSE(IsRed(Label("LabelMonobild")));
        EXPECT_FALSE(IsRed(Label("LabelTMapBild")));
        EXPECT_EQ(Label("PanelTSNStatus")->text(), Txt(t_PictOpenStatus_New));
        EXPECT_TRUE(SaveWindowShot(window, QStringLiteral("folder-setup")));
        checked = true;
        Button("Button4")->click();
    });
    EXPECT_TRUE(checked);
    EXPECT_TRUE(ok);
    // A valid pair is accepted without any question to the user.
    EXPECT_TRUE(dialogs.Asked.isEmpty());
    EXPECT_EQ(setup.StartTMapBild(), dir.path("TM/a.png"));
}

TEST_F(FormVerzeichnis, TheSameFileTwiceIsMarkedRedAndRefusedUntilCancelled) {
    const bool ok = Execute(dir.path("TM/a.png"), dir.path("TM/a.png"), [&] {
        EXPECT_TRUE(IsRed(Label("LabelMonobild")));
        EXPECT_TRUE(IsRed(Label("LabelTMapBild")));
        // With one file in both roles, each label names the other role as the file's current use.
        EXPECT_TRUE(Label("LabelMonobild")->text().contains(Txt(t_PictOpenStatus_TMap)));
        EXPECT_TRUE(Label("LabelTMapBild")->text().contains(Txt(t_PictOpenStatus_Mono)));
        // Confirming is refused: the window stays open, and exactly one question is recorded.
        Button("Button4")->click();
        EXPECT_TRUE(window.isVisible());
        ASSERT_EQ(dialogs.Asked.size(), 1);
        EXPECT_TRUE(dialogs.Asked[0].contains(QStringLiteral("identisch")));
        Button("ButtonCancel")->click();
    });
    EXPECT_FALSE(ok);
}

TEST_F(FormVerzeichnis, TypedFolderTextsAreCleanedAndMoveTheFiles) {
    const bool ok = Execute(dir.path("M/a.jpg"), dir.path("TM/a.png"), [&] {
        QLineEdit* mono = window.Edit(vzf_Mono);
        mono->setFocus();
        // The cursor is placed before the trailing "/", so typed text goes into the folder name.
        mono->setCursorPosition(int(mono->text().size()) - 1); // before the final "/"
        QTest::keyClicks(mono, QStringLiteral("?x"));
        // The '?' becomes '_' while typing, and the cursor stays just before the "/".
        EXPECT_EQ(mono->text(), dir.path("M_x/"));
        EXPECT_EQ(mono->cursorPosition(), int(mono->text().size()) - 1);
        // The mono file now lies in a folder that does not exist: red.
        EXPECT_TRUE(IsRed(Label("LabelMonobild")));
        // StartMonoBild follows the edited folder at once, before anything is confirmed.
        EXPECT_EQ(setup.StartMonoBild(), dir.path("M_x/a.jpg"));
        Button("ButtonCancel")->click();
    });
    EXPECT_FALSE(ok);
}

TEST_F(FormVerzeichnis, BlanksTypedNextToTheDelimiterStayInTheFolderName) {
    ASSERT_TRUE(QDir().mkpath(dir.path(QStringLiteral(" M 2 "))));
    QFile f(dir.path(QStringLiteral(" M 2 /a.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is left empty; only its existence matters.
    f.close();
    const QString typed = dir.path(QStringLiteral(" M 2 /"));
    const bool ok = Execute(dir.path("M/a.jpg"), dir.path("TM/a.png"), [&] {
        QLineEdit* mono = window.Edit(vzf_Mono);
        mono->setFocus();
        mono->selectAll();
        QTest::keyClick(mono, Qt::Key_Delete);
        QTest::keyClicks(mono, typed);
        // Comparing std::string values makes gtest print readable text on failure.
        EXPECT_EQ(mono->text().toStdString(), typed.toStdString());
        EXPECT_FALSE(IsRed(Label("LabelMonobild")));
        Button("Button4")->click();
        // Cancelling lets Execute return even when the pair is refused. The test then fails on
        // `ok` instead of hanging.
        if (window.isVisible()) // refused: the mono image was not found
            Button("ButtonCancel")->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(setup.EditMono(), typed);
    EXPECT_EQ(setup.StartMonoBild(), dir.path(QStringLiteral(" M 2 /a.jpg")));
}
