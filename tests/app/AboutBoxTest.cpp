/*
 * Builds the about box and looks up its labels by object name. It compares them with the build's
 * version and commit, the program information, fixed stamps and the credit. It saves a shot of the
 * box, then shows the splash variant and saves that too.
 */
#include "app/AboutBox.h"
#include "texts/IniHeader.h"

#include "WindowShots.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(AboutBox, ShowsNameVersionBuildFormatStampsAndTheSamplePairsSource) {
    TAboutBox about;
    EXPECT_EQ(about.objectName(), QStringLiteral("AboutBox"));
    auto text = [&](const char* name) {
        // A missing label yields "<missing>", so the comparison fails with a readable value
        // instead of dereferencing null.
        const auto* label = about.findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing>");
    };
    EXPECT_EQ(text("LabelProgramName"), QStringLiteral("Tessarin"));
    // The build's one version, the same the files' Version and Build keys carry.
    EXPECT_EQ(text("LabelVersion"), QStringLiteral(TSN_PROJECT_VERSION));
    EXPECT_EQ(text("LabelBuild"), QStringLiteral(TSN_PROJECT_COMMIT));
    EXPECT_EQ(text("LabelVersion"), TProgramInfo::Current().Version());
    EXPECT_EQ(text("LabelBuild"), TProgramInfo::Current().Build());
    // The stamps are compared as the literal texts the labels must show.
    EXPECT_EQ(text("LabelStore"), QStringLiteral("250813"));
    EXPECT_EQ(text("LabelLanguage"), QStringLiteral("251102"));
    EXPECT_TRUE(text("LabelCredit").contains(QStringLiteral("Middlebury")));
    EXPECT_TRUE(text("LabelCredit").contains(QStringLiteral("OpenCV")));
    ASSERT_NE(about.findChild<QPushButton*>(QStringLiteral("ButtonOk")), nullptr);
    EXPECT_TRUE(SaveWindowShot(about, QStringLiteral("about")));

    // The splash is the same window without button and frame.
    TAboutBox splash(nullptr, TAboutBox::TKind::Splash);
    // The splash kind has no OK button and a frameless window.
    EXPECT_EQ(splash.findChild<QPushButton*>(QStringLiteral("ButtonOk")), nullptr);
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    // ShowSplash must make the window visible before its shot is taken.
    splash.ShowSplash();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(SaveWindowShot(splash, QStringLiteral("splash")));
}
