#include "ProgramFixture.h"

#include "app/FormCalcHoehenlinien.h"
#include "app/FormPreview.h"
#include "app/ImageView.h"
#include "app/MainToolBar.h"
#include "app/MaskOptions.h"
#include "base/IniFile.h"
#include "masks/MaskenList.h"
#include "model/EbeneData.h"
#include "model/EbeneList.h"
#include "model/ToolData.h"
#include "model/ToolList.h"
#include "support/XdgHome.h"
#include "texts/IniHeader.h"
#include "widgets/RadioGroup.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>

#include <algorithm>

namespace {

class ProgramStart : public TProgramTest {};

} // namespace

TEST_F(ProgramStart, FirstStartOpensACopyOfTheSamplePair) {
    ASSERT_FALSE(QFileInfo::exists(SettingsFile()));
    Start();
    EXPECT_EQ(Program->Request().Kind, TStartRequest::srSample);
    EXPECT_EQ(Dm().Verzeichnis().StartTMapBild(), SampleProject() + QStringLiteral("/TM/aloe.png"));
    EXPECT_EQ(Dm().Tiefenmap().Width(), 1282);
    EXPECT_FALSE(Main().View()->ImageSize().isEmpty());
    EXPECT_TRUE(Main().windowTitle().contains(QStringLiteral("aloe.png")));
    ASSERT_TRUE(Close());

    // The next start reopens the pair of the settings file, not the sample again.
    Start();
    EXPECT_EQ(Program->Request().Kind, TStartRequest::srNone);
    EXPECT_EQ(Dm().Verzeichnis().StartTMapBild(), SampleProject() + QStringLiteral("/TM/aloe.png"));
}

// A person's very first start with an empty home: the program's own places under
// XDG_CONFIG_HOME and XDG_DATA_HOME are made, the language is asked for, and the sample pair
// opens from its copy in the data folder; the next start asks nothing.
TEST_F(ProgramStart, FirstStartWithAnEmptyHomeAsksTheLanguageAndOpensTheSample) {
    // The rule of a program run instead of the fixture's folder.
    const TXdgHome home(Dir.path(QStringLiteral("home/.config")),
                        Dir.path(QStringLiteral("home/.local/share")));
    const QString settings = Dir.path(QStringLiteral("home/.config/tessarin/tessarin.INI"));
    const QString data = Dir.path(QStringLiteral("home/.local/share/tessarin"));
    ASSERT_EQ(TProgramFiles::SettingsFile(), settings);

    int asked = 0;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&asked] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String("FormLanguageSelect"))
            return;
        ++asked;
        auto* list = modal->findChild<QComboBox*>(QStringLiteral("ComboBoxLangSelect"));
        list->setCurrentIndex(list->findData(QStringLiteral("Englisch")));
        modal->findChild<QPushButton*>(QStringLiteral("ButtonApply"))->click();
    });
    answer.start();
    for (int run = 0; run < 2; ++run) {
        TProgram::TOptions o;
        o.SampleFolder = QStringLiteral(TSN_SAMPLES);
        o.Dialogs = &Dialogs;
        o.Splash = false;
        Program.reset();
        Program = std::make_unique<TProgram>(o);
        ASSERT_TRUE(Program->Start({}));
        EXPECT_EQ(asked, 1) << "run " << run;
        EXPECT_EQ(Program->Request().Kind,
                  run == 0 ? TStartRequest::srSample : TStartRequest::srNone);
        EXPECT_EQ(Dm().Verzeichnis().StartTMapBild(),
                  data + QStringLiteral("/Beispiel/TM/aloe.png"));
        EXPECT_EQ(Action("ActionFileSave")->text(), QStringLiteral("Save depth map"));
        EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/tessarin_Deutsch.INI")));
        if (run == 0) {
            // The sample's work state shows the photograph half-transparent, so the first
            // stroke is seen; its presets, masks and planes are named in the chosen language.
            EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/Beispiel/tsn/aloe.dmap")));
            EXPECT_EQ(Dm().FrameEbeneMono().OverlayViewStatus(), ovs_Adj);
            EXPECT_EQ(Dm().FrameEbeneMono().Opacity(), 128);
            EXPECT_EQ(Dm().ToolList().Tool(0)->Name(), QStringLiteral("Tool"));
            EXPECT_EQ(Dm().MaskenList().Item()->Name(), QStringLiteral("Mask"));
            EXPECT_EQ(Dm().EbeneList().Ebene(0)->Name(), QStringLiteral("Plane 1"));
        }
        Program->Finish(); // the end of the run writes the settings file
        EXPECT_TRUE(QFileInfo::exists(settings));
    }
}

TEST_F(ProgramStart, TwoArgumentsOpenThatPair) {
    const QString root = Project(QStringLiteral("p"), {"a"});
    Start({root + QStringLiteral("mono/a.png"), root + QStringLiteral("TM/a.png")});
    EXPECT_EQ(Program->Request().Kind, TStartRequest::srPair);
    EXPECT_EQ(Dm().Verzeichnis().StartTMapBild(), root + QStringLiteral("TM/a.png"));
    EXPECT_EQ(Dm().Verzeichnis().RootDir(), root);
    EXPECT_EQ(Dm().Verzeichnis().EditTSNP(), root + QStringLiteral("tsn/"));
    EXPECT_EQ(Dm().Tiefenmap().Width(), 48);
}

TEST_F(ProgramStart, WorkStateFileArgumentInCapitalsOpensWhenTheWindowIsShown) {
    const QString root = Project(QStringLiteral("p"), {"a", "b"});
    // A work-state file of pair a, and a settings file that reopens pair b.
    Start({root + QStringLiteral("mono/a.png"), root + QStringLiteral("TM/a.png")});
    const QString dmap = Dir.path(QStringLiteral("a.DMAP"));
    ASSERT_TRUE(Dm().SaveIniFile(dmap, true));
    OpenPair(root, QStringLiteral("b"));
    ASSERT_TRUE(Close());

    Start({dmap});
    EXPECT_EQ(Program->Request().Kind, TStartRequest::srDMap);
    EXPECT_EQ(Dm().Verzeichnis().StartTMapBild(), root + QStringLiteral("TM/a.png"));
    ASSERT_TRUE(Close());
    // Another extension is no work-state file.
    Start({root + QStringLiteral("TM/a.png")});
    EXPECT_EQ(Program->Request().Kind, TStartRequest::srNone);
    EXPECT_EQ(Dm().Verzeichnis().StartTMapBild(), root + QStringLiteral("TM/a.png"));
}

// Values changed while a pair is open belong to that pair: its work-state file keeps them, and
// the settings file keeps the defaults (they change only through "save settings as default").
TEST_F(ProgramStart, APairsDelayViewStatusAndToolStayWithThePairNotTheDefaults) {
    const QString root = Project(QStringLiteral("p"), {"a"});
    Start({root + QStringLiteral("mono/a.png"), root + QStringLiteral("TM/a.png")});
    Dm().SetAutoSaveTime(7 * 60);
    Action("ActionSizeOrg")->trigger();
    Action("ActionPinsel")->trigger();
    Dm().MaskenList().NewItem(QStringLiteral("Tor"));
    Dm().SetChangedTMap(chstt_Maske);
    ASSERT_TRUE(Close());

    const TIniFile ini(SettingsFile());
    EXPECT_NE(ini.ReadString(QStringLiteral("DataModuleMain"), QStringLiteral("AutoSaveTime"), {}),
              QStringLiteral("7"));
    EXPECT_NE(ini.ReadString(QStringLiteral("DataModuleMain"), QStringLiteral("ViewStatus"), {}),
              QStringLiteral("vst_Org"));
    EXPECT_NE(ini.ReadString(QStringLiteral("DataModuleMain"), QStringLiteral("AktTool"), {}),
              QStringLiteral("ttool_Pinsel"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Masken_Mask_0")));
    const TIniFile dmap(root + QStringLiteral("tsn/a.dmap"));
    EXPECT_EQ(dmap.ReadString(QStringLiteral("DataModuleMain"), QStringLiteral("AutoSaveTime"), {}),
              QStringLiteral("7"));

    // The next start reopens the pair, which comes back with them from its own file.
    Start();
    ASSERT_EQ(Dm().Verzeichnis().StartTMapBild(), root + QStringLiteral("TM/a.png"));
    EXPECT_EQ(Dm().AutoSaveTime(), 7 * 60);
    EXPECT_EQ(Dm().ViewStatus(), vst_Org);
    EXPECT_EQ(Main().View()->ViewStatus(), vst_Org);
    EXPECT_EQ(Dm().AktTool(), ttool_Pinsel);
}

TEST_F(ProgramStart, LanguageOfTheSettingsFileReachesEveryWindow) {
    TIniFile ini(SettingsFile());
    WriteIniHeader(ini, QStringLiteral("Englisch"));
    ASSERT_TRUE(ini.UpdateFile());
    LanguageStep = true;
    Start();
    // The built-in files are written beside the program, the chosen one is read and applied.
    EXPECT_TRUE(QFileInfo::exists(TProgramFiles::LanguageFile(QStringLiteral("Deutsch"))));
    EXPECT_TRUE(QFileInfo::exists(TProgramFiles::LanguageFile(QStringLiteral("Englisch"))));
    EXPECT_EQ(Action("ActionFileSave")->text(), QStringLiteral("Save depth map"));
    ASSERT_NE(Txt(t_wizfm_Intensity), DefaultGermanText(t_wizfm_Intensity));
    QComboBox* modes = Main().ToolBar()->MaskOptions()->ComboBoxWizardFillModus();
    EXPECT_EQ(modes->itemText(0), Txt(t_wizfm_Intensity));
    EXPECT_TRUE(Dialogs.Asked.isEmpty()) << Dialogs.Asked.join(QLatin1Char('\n')).toStdString();
}

// The whole run as main() runs it: with the preview open, File > Exit closes every window, the
// message loop ends and the settings file is written.
TEST_F(ProgramStart, ExitWithThePreviewOpenEndsTheRunAndWritesTheSettings) {
    const QString root = Project(QStringLiteral("p"), {"a"});
    Program = std::make_unique<TProgram>(Options());
    bool previewShown = false;
    QTimer person;
    person.setInterval(10);
    QObject::connect(&person, &QTimer::timeout, [&] {
        // The first showing of the main window completes the start-up.
        const QWidgetList windows = QApplication::topLevelWidgets();
        if (std::none_of(windows.begin(), windows.end(), [](const QWidget* w) {
                return w->objectName() == QStringLiteral("FormMain") && w->isVisible();
            }))
            return;
        person.stop();
        Dm().SetQueueTimerEnabled(false);
        Dm().WorkOffQueue();
        Action("ActionPreview")->trigger();
        previewShown = Program->Preview().isVisible();
        Action("ActionClose")->trigger();
    });
    person.start();
    // A run that does not end fails instead of hanging the test.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] {
        ADD_FAILURE() << "the message loop did not end";
        QCoreApplication::exit(99);
    });
    stuck.start(20000);

    const int code =
        Program->Run({root + QStringLiteral("mono/a.png"), root + QStringLiteral("TM/a.png")});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(previewShown);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    const TIniFile ini(SettingsFile());
    EXPECT_TRUE(ini.ReadString(QStringLiteral("Picture"), QStringLiteral("Depthmap"), {})
                    .contains(QStringLiteral("a.png")));
}

// The contour-line window's input, order choice and table go with the pair into its
// work-state file and into the settings file, and come back from each.
TEST_F(ProgramStart, ContourLineWindowStateSurvivesWorkStateAndSettingsFiles) {
    const QString root = Project(QStringLiteral("p"), {"a"});
    Start({root + QStringLiteral("mono/a.png"), root + QStringLiteral("TM/a.png")});
    TFormCalcHoehenlinien& window = Program->CalcHoehenlinien();
    const THoehenlinienEingabe start = window.Eingabe();
    THoehenlinienEingabe e;
    e.HLMin = 100;
    e.HLMax = 400;
    e.HLStep = 50;
    e.TMMin = 20;
    e.TMMax = 230;
    e.Distance = 25;
    window.SetEingabe(e);
    window.RadioGroupFillDir()->SetItemIndex(1);
    window.findChild<QPushButton*>(QStringLiteral("ButtonCalculate"))->click();
    const QStringList table = window.Table();
    ASSERT_EQ(table.size(), 8); // the header and the heights 100, 150 .. 400
    const QStringList items = window.RadioGroupFillDir()->Items();
    const auto expectKept = [&](const char* where) {
        TFormCalcHoehenlinien& window = Program->CalcHoehenlinien();
        const THoehenlinienEingabe got = window.Eingabe();
        EXPECT_EQ(got.HLMin, 100) << where;
        EXPECT_EQ(got.HLMax, 400) << where;
        EXPECT_EQ(got.HLStep, 50) << where;
        EXPECT_EQ(got.TMMin, 20) << where;
        EXPECT_EQ(got.TMMax, 230) << where;
        EXPECT_EQ(got.Distance, 25) << where;
        EXPECT_EQ(window.RadioGroupFillDir()->ItemIndex(), 1) << where;
        EXPECT_EQ(window.RadioGroupFillDir()->Items(), items) << where;
        EXPECT_EQ(window.Table(), table) << where;
    };

    const QString dmap = Dir.path(QStringLiteral("a.dmap"));
    ASSERT_TRUE(Dm().SaveIniFile(dmap, true));
    const TIniFile written(dmap);
    EXPECT_EQ(written.ReadString(QStringLiteral("FormCalcHoehenlinien_EditZahlSpinHLMax"),
                                 QStringLiteral("Text"), {}),
              QStringLiteral("400"));
    window.SetEingabe(start);
    window.RadioGroupFillDir()->SetItemIndex(0);
    window.ShowTable({});
    ASSERT_TRUE(Dm().LoadDMap(dmap));
    expectKept("work-state file");

    // The settings file keeps them too (the pair's own work-state file, read after it when the
    // pair is reopened, decides what the window shows then).
    ASSERT_TRUE(Close());
    const TIniFile settings(SettingsFile());
    for (const char* field : {"EditZahlSpinHLMin", "EditZahlSpinHLMax", "EditZahlSpinHLStep",
                              "EditZahlSpinTMMin", "EditZahlSpinTMMax", "EditZahlSpinDistance"})
        EXPECT_EQ(settings.ReadString(QStringLiteral("FormCalcHoehenlinien_") + field,
                                      QStringLiteral("Text"), {}),
                  written.ReadString(QStringLiteral("FormCalcHoehenlinien_") + field,
                                     QStringLiteral("Text"), {}))
            << field;
    EXPECT_EQ(settings.ReadInteger(QStringLiteral("FormCalcHoehenlinien_RadioGroupFillDir"),
                                   QStringLiteral("ItemIndex"), -1),
              1);
    EXPECT_EQ(settings.ReadString(QStringLiteral("FormCalcHoehenlinien_Memo1"),
                                  QStringLiteral("Lines_007"), {}),
              table[7]);
}

TEST_F(ProgramStart, DecliningANewerSettingsFileEndsWithItsExitCodeAndWritesNothing) {
    {
        QFile f(SettingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Version]\nStore=260101\n[DataModuleMain]\nAutoSaveTime=7\n");
    }
    const QByteArray before = [this] {
        QFile f(SettingsFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    TProgram::TOptions o;
    o.SettingsFile = SettingsFile();
    o.Dialogs = &Dialogs;
    o.Splash = false;
    o.LanguageStep = false;
    Dialogs.Answers = {TMsgButton::mbNo};
    Program = std::make_unique<TProgram>(o);
    EXPECT_FALSE(Program->Start({}));
    EXPECT_EQ(Program->ExitCode(), 123);
    Program->Finish();
    Program.reset();
    QFile f(SettingsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}
