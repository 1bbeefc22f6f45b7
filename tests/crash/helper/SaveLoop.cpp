// A headless editor that opens a pair and saves the depth map in place over and over, for the
// kill test: tsn_save_loop <settings file> <mono picture> <depth map> <save|autosave> <rounds>.
// It prints "opened" once the pair is loaded and "saved <n>" after every finished save, so the
// test knows where the process was when it killed it. Rounds 0 loops until killed.

#include "crash/SaveLoopChange.h"
#include "editor/ControllerFixture.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "save loop: %s\n", what);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 6)
        return Fail("usage: tsn_save_loop <settings> <mono> <depth> <save|autosave> <rounds>");
    const QString settings = QString::fromLocal8Bit(argv[1]);
    const QString mono = QString::fromLocal8Bit(argv[2]);
    const QString tmap = QString::fromLocal8Bit(argv[3]);
    const bool autoSave = QByteArray(argv[4]) == "autosave";
    const int rounds = QByteArray(argv[5]).toInt();

    TScriptedDialogs dialogs;
    TRecordingHost host;
    TDataModuleMain dm(dialogs, host, settings);
    dm.LoadIniFile(settings, true);
    dm.InitMesspunkte();
    dm.SetQueueTimerEnabled(false);

    TVerzeichnisSetup& v = dm.Verzeichnis();
    const QString root = QFileInfo(QFileInfo(tmap).absolutePath()).absolutePath() + "/";
    v.SetStartMonoBild(mono);
    v.SetStartTMapBild(tmap);
    v.SetRootDir(root);
    v.SetEditText(vzf_Mono, QFileInfo(mono).absolutePath() + "/");
    v.SetEditText(vzf_TMap, QFileInfo(tmap).absolutePath() + "/");
    v.SetEditText(vzf_TSNP, root + "tsn/");
    dm.OpenMonoTMap();
    dm.WorkOffQueue();
    if (dm.Tiefenmap().Empty())
        return Fail("the pair did not open");
    if (autoSave) {
        dm.SetAutoSaveTime(1);
        dm.Action(QStringLiteral("ActionAutoSave"))->setChecked(true);
        dm.ActionAutoSaveExecute();
    }
    std::printf("opened\n");
    std::fflush(stdout);

    for (int round = 0; rounds == 0 || round < rounds; ++round) {
        Bitmap32& depth = dm.Tiefenmap();
        ApplySaveLoopChange(depth, round);
        depth.Changed(SaveLoopBand(depth));
        dm.SetChangedTMap(chgst_TMap);
        if (autoSave) {
            // The timer's ticks, without waiting a second for each.
            for (int tick = 0; tick < 10 && dm.ChangedTMap().Contains(chgst_TMap); ++tick)
                dm.TimerAutoSaveTimer();
        } else {
            dm.ActionFileSaveExecute();
        }
        if (dm.ChangedTMap().Contains(chgst_TMap) || !dialogs.Asked.isEmpty())
            return Fail("the save did not go through");
        std::printf("saved %d\n", round + 1);
        std::fflush(stdout);
    }
    return 0;
}
