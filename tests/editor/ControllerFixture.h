#pragma once

#include "base/IniFile.h"
#include "editor/DataModuleMain.h"
#include "editor/EditorHost.h"
#include "editor/PanelEditing.h"
#include "editor/VerzeichnisDialog.h"
#include "files/DirectoryMonitor.h"
#include "files/PictureFile.h"
#include "support/RecordingHost.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A controller over a temporary folder: the settings file lives there, and project trees
// (root/mono, root/TM, root/tsn) are made inside it.
class TControllerTest : public ::testing::Test {
protected:
    TControllerTest() { Make(); }

    void Make() {
        Dm.reset();
        Dm = std::make_unique<TDataModuleMain>(Dialogs, Host, SettingsFile());
        // The program's start: the settings file (reopening the last pair), then the window.
        Dm->LoadIniFile(SettingsFile(), true);
        Dm->InitMesspunkte();
        Dm->SetQueueTimerEnabled(false); // tests work the queue off themselves
    }

    QString SettingsFile() const { return Dir.path("tessarin.INI"); }

    // A picture file: opaque grey ramps (depth maps) or colour (mono images).
    static Bitmap32 Picture(int w, int h, int seed, bool grey) {
        Bitmap32 b(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int v = (x * 7 + y * 3 + seed * 31) & 0xFF;
                b.SetPixel(x, y,
                           grey ? DepthGrey(v) : Color32(std::uint8_t(v), 90, std::uint8_t(seed)));
            }
        return b;
    }

    // root/mono/<name>.png and root/TM/<name>.png for each name; returns the root with "/".
    QString Project(const QString& root, const QStringList& names, int w = 40, int h = 30) {
        const QString r = Dir.path(root) + "/";
        QDir().mkpath(r + "mono");
        QDir().mkpath(r + "TM");
        int seed = 0;
        for (const QString& n : names) {
            ++seed;
            EXPECT_TRUE(SavePictureFile(Picture(w, h, seed, false), r + "mono/" + n + ".png"));
            EXPECT_TRUE(SavePictureFile(Picture(w, h, seed, true), r + "TM/" + n + ".png"));
        }
        return r;
    }

    // Opens a pair the way the folder dialog leaves it: files, root and working folder root/tsn/.
    void Open(const QString& mono, const QString& tmap) {
        TVerzeichnisSetup& v = Dm->Verzeichnis();
        const QString root = QFileInfo(QFileInfo(tmap).absolutePath()).absolutePath() + "/";
        v.SetStartMonoBild(mono);
        v.SetStartTMapBild(tmap);
        v.SetRootDir(root);
        v.SetEditText(vzf_Mono, QFileInfo(mono).absolutePath() + "/");
        v.SetEditText(vzf_TMap, QFileInfo(tmap).absolutePath() + "/");
        v.SetEditText(vzf_TSNP, root + "tsn/");
        Dm->OpenMonoTMap();
        Dm->WorkOffQueue();
    }
    void OpenProjectPair(const QString& root, const QString& name) {
        Open(root + "mono/" + name + ".png", root + "TM/" + name + ".png");
    }

    // A brush stroke as the tool dispatch queues it: history save, one stamp of the brush's
    // size around each centre, one undo step and a preview with depth refresh; the depth map is
    // marked changed.
    void Stroke(const std::vector<TPoint>& centres) {
        const Bitmap32 before = Dm->Tiefenmap();
        QueueStroke(centres);
        Dm->WorkOffQueue();
        EXPECT_FALSE(Dm->Tiefenmap().SamePixels(before)) << "the stroke painted nothing";
    }

    // The active tool writes the constant wert with a hard round brush of size 8: the current
    // preset holds it and the tool panel's working copy (the tool the engine paints with) edits
    // it unchanged, so leaving the pair asks nothing about the tool.
    void KonstTool(int wert) {
        Dm->PinselData().SetSize(8);
        TToolData* t = Dm->ToolList().ItemTool();
        ASSERT_NE(t, nullptr);
        t->SetFillMode(tfm_Fill);
        t->SetValueSrc(dfms_Einz, tfvs_Konst);
        t->SetFillWert(dfms_Einz, wert);
        Dm->PanelEditing().ToolAdjust().EditBeg(t);
        ASSERT_EQ(Dm->AktToolData()->FillWert(dfms_Einz), wert);
    }

    static bool SameAsFile(const Bitmap32& b, const QString& file) {
        Bitmap32 f;
        return LoadPictureFile(f, file) && f.SamePixels(b);
    }

    static QStringList MaskNames(TDataModuleMain& dm) {
        QStringList names;
        for (int i = 0; i < dm.MaskenList().Count(); ++i)
            names << dm.MaskenList().Masks(i)->Name();
        return names;
    }

    // A stroke queued as the mouse handlers leave it: its painting jobs wait for the next
    // work-off (the 10 ms timer, or the next command).
    void QueueStroke(const std::vector<TPoint>& centres) {
        TPinselDraw& e = Dm->PinselDraw();
        const int s = Dm->PinselMask().PinselSize();
        e.AddHistory(&Dm->DatenHistEntryBmp());
        e.BeginDraw();
        for (const TPoint& c : centres)
            e.AddDraw(TRect{c.X - s / 2, c.Y - s / 2, c.X - s / 2 + s, c.Y - s / 2 + s},
                      Dm->MaskeAktiv(), false);
        Dm->SetChangedTMap(chgst_TMap);
        e.AddHistory(qrt_HistoryNewEntry);
        e.AddPreview(&Dm->PreviewMaker(), true, false);
    }

    QAction* Action(const char* name) const { return Dm->Action(QString::fromLatin1(name)); }

    static QByteArray FileBytes(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Files of a folder matching a pattern.
    static QStringList Files(const QString& folder, const QString& pattern) {
        return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    }

    TTestDir Dir;
    TScriptedDialogs Dialogs;
    TRecordingHost Host;
    std::unique_ptr<TDataModuleMain> Dm;
};
