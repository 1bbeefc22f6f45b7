/*
 * Writes one generated mono photo and depth map into a temporary project tree, then builds a
 * controller on it with scripted dialogs and a host that does nothing. The single instance from
 * BenchEditor() is shared, so benchmarks reopen the pair through Open().
 */
#include "BenchEditor.h"

#include "BenchUtil.h"

#include "files/PictureFile.h"

#include <QDir>
#include <QFile>

TBenchEditor::TBenchEditor() {
    Root = Dir.path() + "/";
    QDir().mkpath(Root + "mono");
    QDir().mkpath(Root + "TM");
    SavePictureFile(MakeBenchPhoto(), Root + "mono/bild.jpg");
    SavePictureFile(MakeBenchDepth(), Root + "TM/bild.png");
    Dm = std::make_unique<TDataModuleMain>(Dialogs, Host, Root + "tessarin.INI");
    Dm->LoadIniFile(Root + "tessarin.INI", false);
    Dm->InitMesspunkte();
    // With the timer off, queued work runs only when a benchmark calls WorkOffQueue, so it falls
    // inside the timed loop.
    Dm->SetQueueTimerEnabled(false);
    TVerzeichnisSetup& v = Dm->Verzeichnis();
    v.SetStartMonoBild(Root + "mono/bild.jpg");
    v.SetStartTMapBild(Root + "TM/bild.png");
    v.SetRootDir(Root);
    v.SetEditText(vzf_TSNP, Root + "tsn/");
}

bool TBenchEditor::Ready() const {
    return QFile::exists(Root + "mono/bild.jpg") && QFile::exists(Root + "TM/bild.png");
}

void TBenchEditor::Open() {
    Dm->OpenMonoTMap();
    Dm->WorkOffQueue();
}

TBenchEditor& BenchEditor() {
    // Built on the first call and shared by every later caller; the temporary folder and its files
    // go away when the static is destroyed at exit.
    static TBenchEditor editor;
    return editor;
}
