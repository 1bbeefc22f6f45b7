#include "history/History.h"

#include "HistoryModel.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

namespace {

// Data object of the probe: the state value written into an entry.
struct TProbeData : TObject {
    int Value = 0;
};

// A participant that keeps one integer as its state and logs every call.
class TProbe : public IHistObjClassInterface {
public:
    TProbe(QString name, QStringList* log) : FName(std::move(name)), FLog(log) {}

    int State = 0;
    int ReadCount = 0;

    void BeginHistUpdate() override { Log("begin"); }
    void EndHistUpdate() override { Log("end"); }
    void ReadHist(THistEntryDatas& Datas, THistoryAction aFlag) override {
        Log(QStringLiteral("read %1").arg(int(aFlag)));
        ++ReadCount;
        if (aFlag == hstact_UndoBefore)
            return;
        if (auto* d = Datas.FindAs<TProbeData>(FName))
            State = d->Value;
    }
    void WriteHist(THistEntryDatas& Datas, THistoryAction aFlag) override {
        Log(QStringLiteral("write %1").arg(int(aFlag)));
        Datas.Obtain<TProbeData>(FName).Value = State;
    }
    QString GetName() const override { return FName; }

private:
    void Log(const QString& what) {
        if (FLog)
            FLog->append(FName + " " + what);
    }
    QString FName;
    QStringList* FLog;
};

struct TRing {
    int B, P, E;
    bool operator==(const TRing&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TRing& r) {
    return os << "(" << r.B << ", " << r.P << ", " << r.E << ")";
}

TRing RingOf(const THistory& h) {
    return TRing{h.BegIdx(), h.PosIdx(), h.EndIdx()};
}

void Record(THistory& h) {
    ASSERT_TRUE(h.Execute(hstact_NewEntry));
    ASSERT_TRUE(h.Execute(hstact_WriteHist));
}

} // namespace

TEST(HistoryRing, WalkThroughPositions) {
    // Each row: number of changes after Clear, then undos, then further changes; the ring
    // indices and the enabled states expected.
    struct TCase {
        int Changes, Undos, MoreChanges;
        TRing Expected;
        bool Undo, Redo;
    };
    const TCase cases[] = {
        {0, 0, 0, {0, 1, 2}, false, false},   {1, 0, 0, {0, 2, 3}, true, false},
        {2, 0, 0, {0, 3, 4}, true, false},    {29, 0, 0, {0, 30, 31}, true, false},
        {30, 0, 0, {1, 31, 0}, true, false},  {31, 0, 0, {2, 0, 1}, true, false},
        {2, 1, 0, {0, 2, 4}, true, true},     {2, 1, 1, {0, 3, 4}, true, false},
        {2, 2, 0, {0, 1, 4}, false, true},    {40, 29, 0, {11, 12, 10}, false, true},
        {31, 3, 1, {2, 30, 31}, true, false},
    };
    for (const TCase& c : cases) {
        THistory h;
        for (int i = 0; i < c.Changes; ++i)
            Record(h);
        for (int i = 0; i < c.Undos; ++i)
            ASSERT_TRUE(h.Execute(hstact_Undo));
        for (int i = 0; i < c.MoreChanges; ++i)
            Record(h);
        SCOPED_TRACE(testing::Message() << c.Changes << " changes, " << c.Undos << " undos, "
                                        << c.MoreChanges << " more");
        EXPECT_EQ(RingOf(h), c.Expected);
        EXPECT_EQ(h.UndoEnabled(), c.Undo);
        EXPECT_EQ(h.RedoEnabled(), c.Redo);
    }
}

TEST(HistoryRing, UndoAndRedoRestoreEachStateAndStopAtTheEnds) {
    THistory h;
    TProbe probe("probe", nullptr);
    probe.State = 100;
    h.AddHistObj(&probe);
    h.Clear();
    for (int i = 1; i <= 35; ++i) {
        probe.State = 100 + i;
        Record(h);
    }
    int undos = 0;
    while (h.Execute(hstact_Undo)) {
        ++undos;
        h.Execute(hstact_ReadHist, hstact_Undo);
        EXPECT_EQ(probe.State, 135 - undos);
    }
    EXPECT_EQ(undos, 29);
    EXPECT_FALSE(h.UndoEnabled());
    // A refused undo reads nothing and moves nothing.
    const int reads = probe.ReadCount;
    const TRing at = RingOf(h);
    EXPECT_FALSE(h.Execute(hstact_Undo));
    EXPECT_EQ(probe.ReadCount, reads);
    EXPECT_EQ(RingOf(h), at);

    int redos = 0;
    while (h.Execute(hstact_Redo)) {
        ++redos;
        h.Execute(hstact_ReadHist, hstact_Redo);
        EXPECT_EQ(probe.State, 106 + redos);
    }
    EXPECT_EQ(redos, 29);
    EXPECT_EQ(probe.State, 135);
}

TEST(HistoryRing, ClearFiresEventsAndWritesTheInitialState) {
    THistory h;
    QStringList log;
    TProbe probe("p", &log);
    h.AddHistObj(&probe);
    h.OnBeforeClear = TNotifyEvent(&h, 1, [&](TObject* s) {
        EXPECT_EQ(s, &h);
        log << "before-clear";
    });
    h.OnChanged = TNotifyEvent(&h, 2, [&](TObject*) { log << "changed"; });
    Record(h);
    log.clear();
    h.Lock(); // the initial state is written even while locked
    h.Clear();
    h.UnLock();
    EXPECT_EQ(log, QStringList({"before-clear", QStringLiteral("p write %1").arg(hstact_WriteInit),
                                "changed"}));
    EXPECT_EQ(RingOf(h), (TRing{0, 1, 2}));
    EXPECT_FALSE(h.UndoEnabled());
    EXPECT_FALSE(h.RedoEnabled());
}

TEST(HistoryRing, UndoReadsTheEntryLeftThenTheEntryReachedInRegistrationOrder) {
    THistory h;
    QStringList log;
    TProbe a("a", &log), b("b", &log);
    h.AddHistObj(&a);
    h.AddHistObj(&b);
    h.Clear();
    Record(h);
    log.clear();
    ASSERT_TRUE(h.Execute(hstact_Undo));
    ASSERT_TRUE(h.Execute(hstact_BegUpdate));
    ASSERT_TRUE(h.Execute(hstact_ReadHist, hstact_Undo));
    ASSERT_TRUE(h.Execute(hstact_EndUpdate));
    const QString ub = QString::number(hstact_UndoBefore), u = QString::number(hstact_Undo);
    EXPECT_EQ(log, QStringList({"a read " + ub, "b read " + ub, "a begin", "b begin", "a read " + u,
                                "b read " + u, "a end", "b end"}));
}

TEST(HistoryRing, LockedHistoryRefusesEveryAction) {
    THistory h;
    TProbe probe("p", nullptr);
    h.AddHistObj(&probe);
    h.Clear();
    Record(h);
    Record(h);
    ASSERT_TRUE(h.Execute(hstact_Undo));
    const TRing at = RingOf(h);
    const int reads = probe.ReadCount;
    h.Lock();
    h.Lock();
    EXPECT_TRUE(h.IsLock());
    for (int a = hstact_None; a <= hstact_Redo; ++a)
        EXPECT_FALSE(h.Execute(THistoryAction(a))) << "action " << a;
    EXPECT_EQ(RingOf(h), at);
    EXPECT_EQ(probe.ReadCount, reads);
    h.UnLock();
    EXPECT_FALSE(h.Execute(hstact_Redo)); // still locked once
    h.UnLock();
    EXPECT_FALSE(h.IsLock());
    EXPECT_TRUE(h.Execute(hstact_Redo));
}

TEST(HistoryRing, RegistrationIsByUniqueName) {
    THistory h;
    TProbe first("same", nullptr), second("same", nullptr), other("other", nullptr);
    EXPECT_FALSE(h.AddHistObj(nullptr));
    EXPECT_TRUE(h.AddHistObj(&first));
    EXPECT_FALSE(h.AddHistObj(&second));
    EXPECT_FALSE(h.AddHistObj(&first));
    EXPECT_TRUE(h.AddHistObj(&other));
    ASSERT_EQ(h.HistObjClassList().size(), 2u);
    EXPECT_EQ(h.HistObjClassList()[0], &first);
    h.DelHistObj(&first);
    EXPECT_TRUE(h.AddHistObj(&second));
    EXPECT_EQ(h.HistObjClassList(), (THistObjClassList{&other, &second}));
    h.ClearHistObj();
    EXPECT_TRUE(h.HistObjClassList().empty());
}

TEST(HistoryRing, EntryDatasStaySortedUniqueAndReused) {
    THistEntryDatas datas;
    EXPECT_TRUE(datas.Add("m", std::make_unique<TProbeData>()));
    EXPECT_TRUE(datas.Add("b", std::make_unique<TProbeData>()));
    EXPECT_TRUE(datas.Add("x", std::make_unique<TProbeData>()));
    EXPECT_FALSE(datas.Add("m", std::make_unique<TProbeData>()));
    ASSERT_EQ(datas.Count(), 3);
    EXPECT_EQ(datas.Name(0), "b");
    EXPECT_EQ(datas.Name(1), "m");
    EXPECT_EQ(datas.Name(2), "x");
    TProbeData& m = datas.Obtain<TProbeData>("m");
    EXPECT_EQ(&m, datas.Find("m"));
    EXPECT_EQ(datas.Find("a"), nullptr);
    datas.Obtain<TProbeData>("c");
    EXPECT_EQ(datas.Count(), 4);
    EXPECT_EQ(datas.Name(1), "c");
}

namespace {

using TStateList = THistoryModel<int>;

// One undo or redo against the list: taken exactly when the list allows it, then restoring the
// list's state; refused without reading anything or moving.
void Step(THistory& h, TProbe& probe, TStateList& list, bool redo) {
    const bool allowed = redo ? list.CanRedo() : list.CanUndo();
    const int reads = probe.ReadCount;
    const TRing before = RingOf(h);
    const bool done = h.Execute(redo ? hstact_Redo : hstact_Undo);
    ASSERT_EQ(done, allowed) << (redo ? "redo" : "undo") << " at " << before;
    if (!done) {
        EXPECT_EQ(probe.ReadCount, reads) << "a refused step read an entry";
        EXPECT_EQ(RingOf(h), before);
        return;
    }
    if (redo)
        ++list.Pos;
    else
        --list.Pos;
    ASSERT_TRUE(h.Execute(hstact_ReadHist, redo ? hstact_Redo : hstact_Undo));
    ASSERT_EQ(probe.State, list.Current()) << "at " << RingOf(h);
    ASSERT_EQ(h.UndoEnabled(), list.CanUndo()) << "at " << RingOf(h);
    ASSERT_EQ(h.RedoEnabled(), list.CanRedo()) << "at " << RingOf(h);
}

// Steps until refused (the refusal included); the number of steps taken.
int StepToTheEnd(THistory& h, TProbe& probe, TStateList& list, bool redo) {
    for (int n = 0; n < 40; ++n) {
        const bool allowed = redo ? list.CanRedo() : list.CanUndo();
        Step(h, probe, list, redo);
        if (::testing::Test::HasFatalFailure() || !allowed)
            return n;
    }
    ADD_FAILURE() << "no end after 40 steps";
    return -1;
}

} // namespace

TEST(HistoryRing, WalksOverTheWrapInBothDirectionsLikeAListOfStates) {
    // Every number of changes up to three turns of the ring puts the oldest and the newest state
    // at every ring index, among them the oldest at index 0 with its boundary slot at 31.
    for (int changes = 0; changes <= 3 * THistRingPuffer::kSize + 2; ++changes) {
        SCOPED_TRACE(testing::Message() << changes << " changes");
        THistory h;
        TProbe probe("probe", nullptr);
        h.AddHistObj(&probe);
        h.Clear();
        TStateList list;
        list.Reset(0);
        for (int i = 1; i <= changes; ++i) {
            probe.State = i;
            Record(h);
            list.Change(i);
        }
        ASSERT_EQ(h.UndoEnabled(), list.CanUndo());
        ASSERT_EQ(h.RedoEnabled(), list.CanRedo());

        const int kept = std::min(changes, 29);
        ASSERT_EQ(StepToTheEnd(h, probe, list, false), kept);
        ASSERT_EQ(probe.State, changes - kept);
        ASSERT_EQ(StepToTheEnd(h, probe, list, true), kept);
        ASSERT_EQ(probe.State, changes);

        // Half way back, a change there drops the redo states; the walk down still ends at the
        // oldest state kept.
        for (int i = 0; i < kept / 2; ++i)
            ASSERT_NO_FATAL_FAILURE(Step(h, probe, list, false));
        probe.State = 1000 + changes;
        Record(h);
        list.Change(probe.State);
        ASSERT_FALSE(h.RedoEnabled());
        ASSERT_EQ(StepToTheEnd(h, probe, list, true), 0);
        ASSERT_EQ(StepToTheEnd(h, probe, list, false), int(list.States.size()) - 1);
        ASSERT_EQ(probe.State, list.States.front());
    }
}

namespace {

// What undo and redo can reach, as a list of state numbers: the clean state is the one saved
// last, and it stays clean only while that very state can still be reached.
struct TReachModel {
    std::vector<int> States{0};
    std::size_t Pos = 0;
    int Next = 1;
    int Saved = 0; // opened = clean

    void Change() {
        States.resize(Pos + 1);
        States.push_back(Next++);
        if (States.size() > 30) // the ring keeps 30 states
            States.erase(States.begin());
        Pos = States.size() - 1;
    }
    bool Undo() { return Pos > 0 ? (--Pos, true) : false; }
    bool Redo() { return Pos + 1 < States.size() ? (++Pos, true) : false; }
    bool Clean() const { return States[Pos] == Saved; }
};

} // namespace

// The clean state (the one the file holds) follows the position through undo and redo, and is
// forgotten once its entry is written over: by a change after undos, or when the ring comes
// round to its slot again.
TEST(HistoryRing, CleanStateFollowsThePositionUntilItsEntryIsWrittenOver) {
    // c change, u undo, r redo, s save (the state now is the file's).
    const char* scripts[] = {
        "csurucu",  // saved, away and back
        "cscuuur",  // saved in the middle
        "ccsuucrr", // the saved state written over after undos
        "sccccccccccccccccccccccccccccccccccccccccuuuuuuuuuuuuuuuuuuuuuuuuuuuuu", // ring round
        "ccccccccccccccccccccccccccccccccsuuuuuuuuuuuuuuuuuuuuuuuuuuuuurrrrrrrrrrrrrrrrrrrr",
    };
    for (const char* script : scripts) {
        THistory h;
        TReachModel model;
        int step = 0;
        for (const char* a = script; *a; ++a, ++step) {
            switch (*a) {
            case 'c':
                Record(h);
                model.Change();
                break;
            case 'u':
                ASSERT_EQ(h.Execute(hstact_Undo), model.Undo()) << script << " step " << step;
                break;
            case 'r':
                ASSERT_EQ(h.Execute(hstact_Redo), model.Redo()) << script << " step " << step;
                break;
            case 's':
                h.SetClean();
                model.Saved = model.States[model.Pos];
                break;
            }
            ASSERT_EQ(h.IsClean(), model.Clean()) << script << " step " << step;
        }
    }

    // Long walks back and forth over the ring's end, in both directions, with saves between.
    std::mt19937 random(34);
    THistory h;
    TReachModel model;
    for (int step = 0; step < 4000; ++step) {
        // Stretches where changes win (the ring comes round) and stretches of long undo and
        // redo runs.
        const unsigned changes = (step / 300) % 2 == 0 ? 60 : 15;
        const unsigned r = random() % 100;
        if (r < changes) {
            Record(h);
            model.Change();
        } else if (r < changes + (95 - changes) / 2) {
            ASSERT_EQ(h.Execute(hstact_Undo), model.Undo()) << "step " << step;
        } else if (r < 95) {
            ASSERT_EQ(h.Execute(hstact_Redo), model.Redo()) << "step " << step;
        } else {
            h.SetClean();
            model.Saved = model.States[model.Pos];
        }
        ASSERT_EQ(h.IsClean(), model.Clean()) << "step " << step;
    }

    // Clear makes the state of the moment the clean one; ResetClean leaves none.
    h.Clear();
    EXPECT_TRUE(h.IsClean());
    Record(h);
    ASSERT_TRUE(h.Execute(hstact_Undo));
    EXPECT_TRUE(h.IsClean());
    h.ResetClean();
    EXPECT_FALSE(h.IsClean());
    ASSERT_TRUE(h.Execute(hstact_Redo));
    ASSERT_TRUE(h.Execute(hstact_Undo));
    EXPECT_FALSE(h.IsClean());
}
