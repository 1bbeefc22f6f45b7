#pragma once

#include "app/FormLanguageSelect.h"
#include "app/FormMain.h"
#include "app/Program.h"
#include "base/Bitmap32.h"
#include "editor/DataModuleMain.h"
#include "files/PictureFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "texts/ProgramFiles.h"
#include "texts/Text.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// The whole desktop program over a temporary folder: the settings file and the program's own
// files live there, questions are answered from a script, no splash.
class TProgramTest : public ::testing::Test {
protected:
    TProgramTest() {
        TProgramFiles::SetBasePath(Dir.path(QStringLiteral("tessarin")));
        // A window that waits for the person would stop the test run: it is closed and counted
        // as a failure.
        FModalGuard.setInterval(500);
        QObject::connect(&FModalGuard, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a window waited for the person: "
                              << modal->objectName().toStdString();
                modal->close();
            }
        });
        FModalGuard.start();
    }
    ~TProgramTest() override {
        Program.reset();
        TProgramFiles::SetBasePath({});
        // The message table is the process's: the next test starts in German again.
        TText::Instance().ResetToDefaults();
    }

    QString SettingsFile() const { return Dir.path(QStringLiteral("tessarin.INI")); }
    QString SampleProject() const { return Dir.path(QStringLiteral("Beispiel")); }

    // Start-up up to the shown main window; the painting queue is then worked off by the tests.
    TProgram::TOptions Options() {
        TProgram::TOptions o;
        o.SettingsFile = SettingsFile();
        o.SampleFolder = QStringLiteral(TSN_SAMPLES);
        o.SampleProject = SampleProject();
        o.Dialogs = &Dialogs;
        o.Splash = false;
        o.LanguageStep = LanguageStep;
        return o;
    }
    void Start(const QStringList& arguments = {}) {
        Program.reset();
        Program = std::make_unique<TProgram>(Options());
        ASSERT_TRUE(Program->Start(arguments));
        Program->Show();
        Main().resize(TFormMain::MinWidth, TFormMain::MinHeight);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main()));
        Main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
        Dm().SetQueueTimerEnabled(false);
        Dm().WorkOffQueue();
    }
    // The end of the run: the window closes (close query) and the settings file is written.
    bool Close() {
        const bool closed = Main().close();
        if (closed)
            Program->Finish();
        return closed;
    }

    TFormMain& Main() { return Program->Main(); }
    TDataModuleMain& Dm() { return Program->Dm(); }
    QAction* Action(const char* name) { return Dm().Action(QString::fromLatin1(name)); }
    template <class T = QWidget> T* Child(const char* name) {
        return Main().findChild<T*>(QString::fromLatin1(name));
    }

    // root/mono/<name>.png and root/TM/<name>.png, w x h, for each name; returns the root.
    QString Project(const QString& root, const QStringList& names, int w = 48, int h = 32) {
        const QString r = Dir.path(root) + QStringLiteral("/");
        QDir().mkpath(r + QStringLiteral("mono"));
        QDir().mkpath(r + QStringLiteral("TM"));
        int seed = 0;
        for (const QString& n : names) {
            ++seed;
            Bitmap32 mono(w, h), depth(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int v = (x * 5 + y * 3 + seed * 40) & 0xFF;
                    mono.SetPixel(x, y, Color32(std::uint8_t(v), 120, std::uint8_t(seed * 30)));
                    depth.SetPixel(x, y, DepthGrey(v));
                }
            EXPECT_TRUE(SavePictureFile(mono, r + QStringLiteral("mono/") + n + ".png"));
            EXPECT_TRUE(SavePictureFile(depth, r + QStringLiteral("TM/") + n + ".png"));
        }
        return r;
    }
    // Opens a pair of a project through the folder set-up, as the folder window leaves it.
    void OpenPair(const QString& root, const QString& name) {
        ASSERT_TRUE(Dm().CloseQuery(false));
        SetUpPairFiles(Dm().Verzeichnis(), root + QStringLiteral("mono/") + name + ".png",
                       root + QStringLiteral("TM/") + name + ".png");
        Dm().OpenMonoTMap();
        Dm().WorkOffQueue();
    }

    // The language chosen in the language window as the language command opens it.
    void ChooseLanguage(const QString& language) {
        TFormLanguageSelect& window = Program->LanguageWindow();
        QTimer::singleShot(0, &window, [&window, language] {
            auto* list = window.findChild<QComboBox*>(QStringLiteral("ComboBoxLangSelect"));
            list->setCurrentIndex(list->findData(language));
            window.findChild<QPushButton*>(QStringLiteral("ButtonApply"))->click();
        });
        Action("ActionAdjustLanguage")->trigger();
        QApplication::processEvents();
    }

    // The language step reads the settings file's language (and on a first start would ask).
    bool LanguageStep = false;
    QTimer FModalGuard;
    TTestDir Dir;
    TScriptedDialogs Dialogs;
    std::unique_ptr<TProgram> Program;
};
