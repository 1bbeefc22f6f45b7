#include "editor/ControllerFixture.h"
#include "editor/ControllerMaskHost.h"
#include "editor/DepthSaving.h"
#include "editor/PairCandidate.h"
#include "editor/ProgramSettings.h"
#include "editor/RecentFiles.h"
#include "editor/StateFiles.h"
#include "texts/BuiltInLanguages.h"
#include "texts/Text.h"

#include <QDateTime>

#include <cstdlib>
#include <new>
#include <random>
#include <sstream>

// Seeded random sequences of what a person does — strokes, masks, fills, undo and redo, saving,
// stepping and opening pairs in every way, series mode with and without following the motion,
// defaults, the auto-save, the language —
// with failures put in on the way (pairs that are refused, a read that runs out of memory, a
// work-state file that cannot be written, cancelled dialogs), each step checked against a small
// reference model of what the files and the window must hold:
//   - a pair's files change only through a save of that pair (what is saved is what was shown)
//     or the writing of its own work-state file when it is left;
//   - the defaults change only through "save settings as default";
//   - the depth map shown is the pair's file plus that pair's own edits, undo and redo walk
//     those edits, and an edit not in the file is pending;
//   - a pair opens from its own work-state file, the series frame before it, or the defaults;
//   - nothing is pending without a pair, and the caption names the pair shown.
//
// make test runs a short run; make test-model a long one (TSN_MODEL_SEEDS seeds of
// TSN_MODEL_STEPS steps each, from TSN_MODEL_SEED).

namespace {

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

class PairSwitchModel : public TControllerTest {
protected:
    struct TPair {
        QString Name, Mono, Depth, Dmap;
        bool Refused = false;    // its depth map cannot be decoded
        bool Unwritable = false; // its depth map's format cannot be written
        bool Stepped = false;    // one of the four pairs of the folder lists in p/
    };

    ~PairSwitchModel() override { TText::Instance().ReadBuiltIn(TBuiltInLanguage::blDeutsch); }

    void SetUpWorld() {
        const QString p = Project(World + "p", {"a", "b", "c", "r"}, kW, kH);
        const QString jp = Project(World + "jp", {"j"}, kW, kH);
        const QString big = Project(World + "big", {"z"}, kW + 6, kH + 4);
        // j: a depth map the program reads but cannot write.
        EXPECT_TRUE(SavePictureFile(Picture(kW, kH, 9, true), jp + "TM/j.jpg"));
        EXPECT_TRUE(QFile::rename(jp + "TM/j.jpg", jp + "TM/j.jpeg"));
        QFile::remove(jp + "TM/j.png");
        QFile broken(p + "TM/r.png");
        EXPECT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("\x89PNG\r\n\x1a\n not a picture");
        broken.close();
        for (const char* n : {"a", "b", "c", "r"})
            Pairs.push_back({n, p + "mono/" + n + ".png", p + "TM/" + n + ".png",
                             p + "tsn/" + n + ".dmap", QString(n) == "r", false, true});
        Pairs.push_back(
            {"j", jp + "mono/j.png", jp + "TM/j.jpeg", jp + "tsn/j.dmap", false, true, false});
        Pairs.push_back(
            {"z", big + "mono/z.png", big + "TM/z.png", big + "tsn/z.dmap", false, false, false});
        for (const TPair& pair : Pairs) {
            DepthBytes.push_back(FileBytes(pair.Depth));
            DmapBytes.push_back(DmapState(pair.Dmap));
        }
        DefaultsData = Dm->StateFiles().Defaults().ToData();
        Dm->DepthSaving().SetClock(&TPairSwitchClock::Now);
        Armed = std::make_shared<int>(0);
        const std::shared_ptr<int> armed = Armed;
        Reader = Dm->StateFiles().AddWindowState([](TIniFile&) {},
                                                 [armed](const TIniFile&) {
                                                     if (*armed > 0) {
                                                         --*armed;
                                                         throw std::bad_alloc();
                                                     }
                                                 });
    }

    // Backups get a name of their own at every save: a clock that moves a second each time.
    struct TPairSwitchClock {
        static QDateTime Now() {
            static qint64 seconds = 0;
            return QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(++seconds);
        }
    };

    static QByteArray DmapState(const QString& file) {
        const QFileInfo info(file);
        if (info.isDir())
            return "<folder>";
        return info.isFile() ? FileBytes(file) : QByteArray();
    }

    static Bitmap32 Decode(const QString& file) {
        Bitmap32 b;
        EXPECT_TRUE(LoadPictureFile(b, file)) << file.toStdString();
        return b;
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Rng); }
    bool Chance(int percent) { return Pick(100) < percent; }

    const Bitmap32& Shown() const { return Hist[std::size_t(HistIdx)]; }

    // Every mask's polygons, in list order.
    std::vector<TArrayOfArrayOfFloatPoint> AllMasks() const {
        std::vector<TArrayOfArrayOfFloatPoint> masks;
        for (int i = 0; i < Dm->MaskenList().Count(); ++i)
            masks.push_back(Dm->MaskenList().Masks(i)->Polys());
        return masks;
    }

    int SutOpen() const {
        if (!Dm->HasOpenPair())
            return -1;
        for (std::size_t i = 0; i < Pairs.size(); ++i)
            if (Pairs[i].Depth == Dm->Verzeichnis().StartTMapBild())
                return int(i);
        return -2;
    }

    int PairOfDmap(const QString& file) const {
        for (std::size_t i = 0; i < Pairs.size(); ++i)
            if (QFileInfo(Pairs[i].Dmap).absoluteFilePath() == QFileInfo(file).absoluteFilePath())
                return int(i);
        return -1;
    }

    // An edit made an undo step: the model's history follows (a ring of 32 slots; the model
    // keeps fewer, so every step it can undo is in the ring).
    void Pushed(int posBefore) {
        if (Dm->History().PosIdx() == posBefore)
            return; // nothing changed, no step
        Hist.resize(std::size_t(HistIdx) + 1);
        Hist.push_back(Dm->Tiefenmap());
        MasksModelled = false;
        ++HistIdx;
        if (Hist.size() > 28) {
            Hist.erase(Hist.begin());
            --HistIdx;
        }
    }

    int BrushSize(const TIniFile& ini) const { return ini.ReadInteger("Pinsel_0", "Size", -1); }

    int SaveQuestions() const { return int(Dialogs.Asked.count(Txt(t_TiefenMapSaveQuest))); }

    // ---- steps --------------------------------------------------------------------------

    void Edit(int kind) {
        const int pos = Dm->History().PosIdx();
        if (Open < 0) {
            // Nothing to paint on: nothing happens and nothing is pending.
            QueueStroke({TPoint{3, 3}});
            Dm->WorkOffQueue();
            Action("ActionFill")->trigger();
            return;
        }
        if (kind == 0) {
            KonstTool(Pick(256));
            Dm->PinselData().SetSize(2 + Pick(8));
            QueueStroke({TPoint{Pick(kW), Pick(kH)}, TPoint{Pick(kW), Pick(kH)}});
            Dm->WorkOffQueue();
            Pushed(pos);
        } else if (kind == 1) {
            const float l = float(Pick(kW / 2)), t = float(Pick(kH / 2));
            Dm->MaskHost().SetMaskPoly({{l, t}, {l + 8, t}, {l + 8, t + 6}, {l, t + 6}});
            Dm->MaskOperations().ApplyMaskShape(Chance(70) ? medmo_Add : medmo_Sub, true, 0);
            Pushed(pos);
        } else if (Action("ActionFill")->isEnabled()) {
            KonstTool(Pick(256));
            Action("ActionFill")->trigger();
            Dm->WorkOffQueue();
            Pushed(pos);
        }
    }

    void UndoRedo(bool undo) {
        if (undo && HistIdx > 0) {
            ASSERT_TRUE(Action("ActionUndo")->isEnabled()) << Trace();
            Action("ActionUndo")->trigger();
            --HistIdx;
            if (MasksModelled) {
                EXPECT_EQ(AllMasks(), MaskHist[std::size_t(HistIdx)]) << "undo, masks\n" << Trace();
            }
        } else if (!undo && HistIdx + 1 < int(Hist.size())) {
            ASSERT_TRUE(Action("ActionRedo")->isEnabled()) << Trace();
            Action("ActionRedo")->trigger();
            ++HistIdx;
            if (MasksModelled) {
                EXPECT_EQ(AllMasks(), MaskHist[std::size_t(HistIdx)]) << "redo, masks\n" << Trace();
            }
        }
    }

    // A way to another pair; target -1 when the way leads nowhere (a cancelled dialog).
    void Leave(const std::function<void()>& act, int target, TPairRoute route,
               bool strokeQueued = false) {
        const int from = Open;
        const int pos = Dm->History().PosIdx();
        const TMsgButton answer =
            std::array{TMsgButton::mbYes, TMsgButton::mbNo, TMsgButton::mbCancel}[Pick(3)];
        Dialogs.Answers = {answer};
        const bool pending = Dm->ChangedTMap().Contains(chgst_TMap) || strokeQueued;
        // A depth map that cannot be written offers Save As: the person cancels it.
        if (from >= 0 && Pairs[from].Unwritable && pending && answer == TMsgButton::mbYes)
            Dialogs.FileNames.push_front(QString());
        const int asked = SaveQuestions();
        const int sizeBefore = Dm->PinselData().Size();
        const int widthBefore = Dm->Tiefenmap().Width(), heightBefore = Dm->Tiefenmap().Height();
        const bool series = Dm->ProgramSettings().SeriesMode();
        if (from >= 0)
            SavedShown = strokeQueued ? Bitmap32() : Shown();
        const auto masksBefore = AllMasks();
        AllowWrites = from;
        act();
        const bool wasAsked = SaveQuestions() > asked;
        ASSERT_EQ(wasAsked, pending && from >= 0) << "the question comes iff the depth changed\n"
                                                  << Trace();
        const bool fired = *Armed == 0 && ArmedBefore;
        *Armed = 0;
        const bool left = from < 0 || !wasAsked || answer == TMsgButton::mbNo ||
                          (answer == TMsgButton::mbYes && !Pairs[from].Unwritable);
        const bool moved = left && target >= 0 && !Pairs[target].Refused && !fired;
        if (strokeQueued && from >= 0 && !moved) {
            Pushed(pos); // the stroke was painted onto the pair that stayed
        }
        if (!moved)
            return;
        Open = target;
        Hist = {Decode(Pairs[target].Depth)};
        MasksModelled = false;
        HistIdx = 0;
        // Where the new pair's state comes from (its own file as it is after the close query,
        // which may have written it when the pair reopened itself).
        const bool ownFile = QFileInfo(Pairs[target].Dmap).isFile();
        const bool carried = series && from >= 0 && !ownFile &&
                             (route == TPairRoute::Step || route == TPairRoute::FolderDialog) &&
                             widthBefore == Hist[0].Width() && heightBefore == Hist[0].Height();
        int expected;
        if (carried)
            expected = sizeBefore;
        else if (ownFile)
            expected = BrushSize(TIniFile(Pairs[target].Dmap));
        else
            expected = BrushSize(Dm->StateFiles().Defaults());
        if (expected > 0) {
            EXPECT_EQ(Dm->PinselData().Size(), expected)
                << (carried ? "carried" : "own file or defaults") << "\n"
                << Trace();
        }
        EXPECT_EQ(Dm->ChangedTMap().Contains(chstt_Maske), carried) << Trace();
        // A carried state that follows the motion moves in one undo step after the opening,
        // which leaves the depth map as it is; anything else opens with nothing to undo.
        const QString said = Host.StatusMessages.isEmpty() ? QString() : Host.StatusMessages.last();
        const bool followed = carried && Dm->ProgramSettings().FollowMotion() &&
                              said.startsWith(Txt(t_StatusMasksMoved).section(u':', 0, 0));
        Host.StatusMessages.clear();
        if (followed) {
            Hist.push_back(Hist[0]);
            MaskHist = {masksBefore, AllMasks()};
            MasksModelled = true;
            HistIdx = 1;
            ++MotionMoves;
        }
        EXPECT_EQ(Action("ActionUndo")->isEnabled(), followed) << Trace();
    }

    void Step() {
        const int kind = Pick(100);
        AllowWrites = -1;
        SavedShown = Bitmap32();
        SaveDefaults = false;
        ArmedBefore = *Armed > 0;
        const auto log = [this](const std::string& s) { Steps.push_back(s); };
        if (kind < 14) {
            log("stroke");
            Edit(0);
        } else if (kind < 20) {
            log("mask");
            Edit(1);
        } else if (kind < 25) {
            log("fill");
            Edit(2);
        } else if (kind < 33) {
            log("undo");
            UndoRedo(true);
        } else if (kind < 37) {
            log("redo");
            UndoRedo(false);
        } else if (kind < 43) {
            log("save");
            AllowWrites = Open;
            if (Open >= 0)
                SavedShown = Shown();
            Action("ActionFileSave")->trigger();
        } else if (kind < 45) {
            log("save as");
            const QString copy = Dir.path("copies/") + QString::number(StepNo) + ".png";
            QDir().mkpath(Dir.path("copies"));
            if (Dm->SaveDepthCopy(copy)) {
                EXPECT_TRUE(Decode(copy).SamePixels(Shown())) << Trace();
            }
        } else if (kind < 55) {
            const bool next = kind < 50;
            log(next ? "page down" : "page up");
            const bool stroke = Open >= 0 && Chance(30);
            const int pos = Dm->History().PosIdx();
            if (stroke) {
                KonstTool(Pick(256));
                QueueStroke({TPoint{Pick(kW), Pick(kH)}});
                Steps.back() += " right after a stroke";
                Steps.back() += " from ";
                Steps.back() += char('0' + Open);
            }
            const bool stepping = Open >= 0 && Pairs[Open].Stepped;
            const int target = next ? Open + 1 : Open - 1;
            const bool enabled = stepping && target >= 0 && target < 4;
            ASSERT_EQ(next ? Dm->NextBildEnabled() : Dm->PrevBildEnabled(), enabled) << Trace();
            if (enabled)
                Leave(
                    [this, next] { Action(next ? "ActionNextBild" : "ActionPrevBild")->trigger(); },
                    target, TPairRoute::Step, stroke);
            else if (stroke) {
                Dm->WorkOffQueue();
                Pushed(pos);
            }
        } else if (kind < 63) {
            const int target = Pick(int(Pairs.size()));
            const int how = Pick(10); // 0: picture choice cancelled, 1: window cancelled
            log("open " + Pairs[target].Name.toStdString() + (how < 2 ? " (cancelled)" : ""));
            if (how > 0)
                Dialogs.FileNames = {Pairs[target].Mono, Pairs[target].Depth};
            Host.FolderWindow.push_back([how](TVerzeichnisSetup&) { return how > 1; });
            Leave([this] { Action("ActionEinzelOpen")->trigger(); }, how < 2 ? -1 : target,
                  TPairRoute::FolderDialog);
        } else if (kind < 68) {
            std::vector<int> with;
            for (std::size_t i = 0; i < Pairs.size(); ++i)
                if (QFileInfo(Pairs[i].Dmap).isFile())
                    with.push_back(int(i));
            log("continue");
            if (!with.empty()) {
                const int target = with[std::size_t(Pick(int(with.size())))];
                Steps.back() += " " + Pairs[target].Name.toStdString();
                Leave([this, target] { Dm->LoadDMap(Pairs[target].Dmap); }, target,
                      TPairRoute::WorkState);
            }
        } else if (kind < 71) {
            log("recent");
            const QStringList recent = Dm->ProgramSettings().RecentFiles().Files();
            const int target = recent.isEmpty() ? -1 : PairOfDmap(recent.first());
            if (target >= 0 && QFileInfo(recent.first()).isFile())
                Leave([this, &recent] { Dm->OpenRecentFile(recent.first()); }, target,
                      TPairRoute::WorkState);
        } else if (kind < 73) {
            log("series mode");
            QAction* series = Dm->ProgramSettings().SeriesModeAction();
            series->setChecked(!series->isChecked());
            if (Chance(50)) {
                log("follow the motion");
                QAction* follow = Dm->ProgramSettings().FollowMotionAction();
                follow->setChecked(!follow->isChecked());
            }
        } else if (kind < 75) {
            log("save defaults");
            AllowWrites = Open;
            if (Open >= 0)
                SavedShown = Shown();
            SaveDefaults = true;
            Action("ActionToolSaveDefault")->trigger();
        } else if (kind < 79) {
            log("auto-save");
            AllowWrites = Open;
            if (Open >= 0)
                SavedShown = Shown();
            Action("ActionAutoSave")->setChecked(true);
            Dm->SetAutoSaveTime(1);
            for (int i = 0; i < 3; ++i)
                Dm->TimerAutoSaveTimer();
        } else if (kind < 82) {
            log("language");
            TText::Instance().ReadBuiltIn(Chance(50) ? TBuiltInLanguage::blEnglisch
                                                     : TBuiltInLanguage::blDeutsch);
            Dm->UpdateActions();
        } else if (kind < 86) {
            log("memory runs out at the next opening");
            *Armed = 1;
        } else if (kind < 88) {
            // The work-state file of c cannot be written: a folder takes its name (or no more).
            log("c.dmap taken by a folder / freed");
            const QString dmap = Pairs[2].Dmap;
            if (QFileInfo(dmap).isDir()) {
                QDir().rmdir(dmap);
            } else {
                QFile::remove(dmap);
                QDir().mkpath(dmap);
            }
            DmapBytes[2] = DmapState(dmap);
        } else {
            log("brush size");
            Dm->PinselData().SetSize(2 + Pick(20));
        }
        Dialogs.Answers.clear();
        Dialogs.FileNames.clear();
        Host.FolderWindow.clear();
        if (!HasFatalFailure())
            Check();
    }

    void Check() {
        for (std::size_t i = 0; i < Pairs.size(); ++i) {
            const QByteArray depth = FileBytes(Pairs[i].Depth);
            if (depth != DepthBytes[i]) {
                ASSERT_EQ(AllowWrites, int(i)) << "a depth map changed without its save\n"
                                               << Trace();
                if (!SavedShown.Empty()) {
                    EXPECT_TRUE(Decode(Pairs[i].Depth).SamePixels(SavedShown))
                        << "what was saved is not what was shown\n"
                        << Trace();
                }
                DepthBytes[i] = depth;
            }
            const QByteArray dmap = DmapState(Pairs[i].Dmap);
            if (dmap != DmapBytes[i]) {
                ASSERT_EQ(AllowWrites, int(i)) << "a work-state file changed that was not left "
                                                  "or saved: "
                                               << Pairs[i].Name.toStdString() << "\n"
                                               << Trace();
                DmapBytes[i] = dmap;
            }
        }
        const QByteArray defaults = Dm->StateFiles().Defaults().ToData();
        if (defaults != DefaultsData) {
            ASSERT_TRUE(SaveDefaults) << "the defaults changed\n" << Trace();
            DefaultsData = defaults;
        }
        ASSERT_EQ(SutOpen(), Open) << Trace();
        if (Open >= 0) {
            if (!Dm->Tiefenmap().SamePixels(Shown())) {
                std::ostringstream near;
                for (std::size_t h = 0; h < Hist.size(); ++h)
                    if (Dm->Tiefenmap().SamePixels(Hist[h]))
                        near << ' ' << h;
                FAIL() << "the depth map shown (model at " << HistIdx << " of " << Hist.size()
                       << ", the window shows the states" << near.str() << ")\n"
                       << Trace();
            }
            EXPECT_TRUE(Host.MainCaption.contains(QFileInfo(Pairs[Open].Depth).fileName()))
                << Host.MainCaption.toStdString() << "\n"
                << Trace();
            if (!Pairs[Open].Unwritable && !Decode(Pairs[Open].Depth).SamePixels(Shown())) {
                ASSERT_TRUE(Dm->ChangedTMap().Contains(chgst_TMap))
                    << "an edit not in the file must be pending\n"
                    << Trace();
            }
            if (HistIdx > 0) {
                EXPECT_TRUE(Action("ActionUndo")->isEnabled()) << Trace();
            }
        } else {
            ASSERT_TRUE(Dm->ChangedTMap().Empty()) << "pending without a pair\n" << Trace();
            for (const TPair& pair : Pairs)
                EXPECT_FALSE(Host.MainCaption.contains(QFileInfo(pair.Depth).fileName()))
                    << Trace();
        }
    }

    std::string Trace() const {
        std::ostringstream out;
        out << "seed " << Seed << ", step " << StepNo << "; the last steps:";
        for (std::size_t i = Steps.size() > 25 ? Steps.size() - 25 : 0; i < Steps.size(); ++i)
            out << "\n  " << i << ": " << Steps[i];
        return out.str();
    }

    void Run(unsigned seed, int steps) {
        Seed = seed;
        World = QStringLiteral("w%1/").arg(seed);
        Rng.seed(seed);
        SetUpWorld();
        for (StepNo = 0; StepNo < steps && !HasFatalFailure() && !HasNonfatalFailure(); ++StepNo)
            Step();
    }

    static constexpr int kW = 24, kH = 16;
    QString World; // the folder of this seed's projects
    std::vector<TPair> Pairs;
    std::vector<QByteArray> DepthBytes, DmapBytes;
    QByteArray DefaultsData;
    std::vector<Bitmap32> Hist;
    // Every mask's polygons before and after a carry that followed the motion, checked at every
    // undo and redo until the next edit or pair (the other steps restore the current mask only).
    std::vector<std::vector<TArrayOfArrayOfFloatPoint>> MaskHist;
    bool MasksModelled = false;
    int HistIdx = 0;
    int MotionMoves = 0; // carried states that followed the motion
    int Open = -1;
    // What a step may do: the pair whose files it may write, what was shown when it saved,
    // whether it saves the defaults.
    int AllowWrites = -1;
    Bitmap32 SavedShown;
    bool SaveDefaults = false;
    bool ArmedBefore = false;
    std::shared_ptr<int> Armed;
    TSubscription Reader;
    std::mt19937 Rng;
    unsigned Seed = 0;
    int StepNo = 0;
    std::vector<std::string> Steps;
};

// Seeds of the short run; a seed that once found a fault stays here.
class PairSwitchModelSeeds : public PairSwitchModel, public ::testing::WithParamInterface<int> {};

TEST_P(PairSwitchModelSeeds, EveryStepKeepsFilesStateAndViewAsTheModelSays) {
    Run(unsigned(GetParam()), EnvInt("TSN_MODEL_STEPS", 250));
    std::printf("seed %d: %d carried states followed the motion\n", GetParam(), MotionMoves);
}

INSTANTIATE_TEST_SUITE_P(ShortRun, PairSwitchModelSeeds, ::testing::Range(1, 11));

// The long run: TSN_MODEL_SEEDS more seeds from TSN_MODEL_SEED (none unless asked for).
TEST_F(PairSwitchModel, LongRun) {
    const int seeds = EnvInt("TSN_MODEL_SEEDS", 0);
    if (seeds == 0)
        GTEST_SKIP() << "make test-model runs it";
    const int first = EnvInt("TSN_MODEL_SEED", 1000);
    const int steps = EnvInt("TSN_MODEL_STEPS", 2000);
    for (int s = 0; s < seeds && !HasFailure(); ++s) {
        Reader.Reset();
        QFile::remove(SettingsFile());
        Make();
        Pairs.clear();
        DepthBytes.clear();
        DmapBytes.clear();
        Hist.clear();
        MaskHist.clear();
        MasksModelled = false;
        HistIdx = 0;
        Open = -1;
        Steps.clear();
        Reader.Reset();
        QFile::remove(SettingsFile()); // each seed starts as a first start
        Run(unsigned(first + s), steps);
    }
    std::printf("model run: %d seeds x %d steps, %d carried states followed the motion\n", seeds,
                steps, MotionMoves);
}

} // namespace
