// Saving into a full file system or a read-only folder: the change stays pending, the message is
// shown, and the files written by the last good save are untouched.

#include "editor/ControllerFixture.h"
#include "texts/Text.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TSaveFailureTest : public TControllerTest {
protected:
    TSaveFailureTest() {
        Root = Project("p", {"a"});
        OpenProjectPair(Root, "a");
        KonstTool(250);
        // A good save first: these are the old files that must survive.
        ChangeDepthAndMasks("Tor");
        Action("ActionFileSave")->trigger();
        EXPECT_TRUE(Dm->ChangedTMap().Empty());
        OldDepth = FileBytes(Depth());
        OldState = FileBytes(State());
        EXPECT_FALSE(OldState.isEmpty());
        ChangeDepthAndMasks("Zaun");
        Dialogs.Asked.clear();
    }

    void ChangeDepthAndMasks(const QString& mask) {
        const int n = int(Dm->MaskenList().Count());
        Stroke({TPoint{6 + 12 * (n % 3), 6 + 12 * (n / 3)}});
        Dm->MaskenList().NewItem(mask);
        Dm->SetChangedTMap(chstt_Maske);
    }

    QString Depth() const { return Root + "TM/a.png"; }
    QString State() const { return Root + "tsn/a.dmap"; }

    // The save fails: the message names the file, the files are as the good save left them and
    // nothing half-written lies beside them; once the disk takes it again, the save goes through.
    // (Save As, offered after a failed depth-map write, is cancelled.)
    void SaveFails(bool depthPending, bool masksPending, const std::function<void()>& heal) {
        Action("ActionFileSave")->trigger();
        heal();
        const QString messages = Dialogs.Asked.join(QStringLiteral("|"));
        EXPECT_EQ(Dialogs.Asked.size(), int(depthPending) + int(masksPending))
            << messages.toStdString();
        EXPECT_EQ(messages.contains(Depth()), depthPending) << messages.toStdString();
        EXPECT_EQ(messages.contains(State()), masksPending) << messages.toStdString();
        EXPECT_EQ(Dm->ChangedTMap().Contains(chgst_TMap), depthPending);
        EXPECT_EQ(Dm->ChangedTMap().Contains(chstt_Maske), masksPending);
        EXPECT_TRUE(Action("ActionFileSave")->isEnabled());
        EXPECT_EQ(depthPending, FileBytes(Depth()) == OldDepth);
        EXPECT_EQ(masksPending, FileBytes(State()) == OldState);
        EXPECT_EQ(Files(Root + "TM", "*"), QStringList{"a.png"});
        EXPECT_EQ(Files(Root + "tsn", "*.dmap*"), QStringList{"a.dmap"});

        Dialogs.Asked.clear();
        Action("ActionFileSave")->trigger();
        EXPECT_TRUE(Dialogs.Asked.isEmpty()) << Dialogs.Asked.join("|").toStdString();
        EXPECT_TRUE(Dm->ChangedTMap().Empty());
        Bitmap32 saved;
        ASSERT_TRUE(LoadPictureFile(saved, Depth()));
        EXPECT_TRUE(saved.SamePixels(Dm->Tiefenmap()));
        EXPECT_TRUE(FileBytes(State()).contains("Zaun"));
    }

    QString Root;
    QByteArray OldDepth, OldState;
};

// A file-size limit stands in for a full disk: writes past it fail with EFBIG (the signal the
// kernel sends with it is ignored, as a full disk sends none).
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() { Lift(); }
    void Lift() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

} // namespace

TEST_F(TSaveFailureTest, FullDiskKeepsEveryChangePending) {
    TFileSizeLimit full(16);
    SaveFails(true, true, [&] { full.Lift(); });
}

TEST_F(TSaveFailureTest, ReadOnlyFolderKeepsItsChangesPending) {
    const struct {
        const char* Folder;
        bool DepthPending, MasksPending;
    } cases[] = {{"TM", true, false}, {"tsn", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        const QByteArray folder = (Root + c.Folder).toLocal8Bit();
        ASSERT_EQ(chmod(folder.constData(), 0555), 0);
        if (access(folder.constData(), W_OK) == 0) {
            chmod(folder.constData(), 0755);
            GTEST_SKIP() << "a read-only folder stays writable for this user (root)";
        }
        SaveFails(c.DepthPending, c.MasksPending, [&] { chmod(folder.constData(), 0755); });
        OldDepth = FileBytes(Depth());
        OldState = FileBytes(State());
        ChangeDepthAndMasks(QStringLiteral("Mauer") + c.Folder);
        Dialogs.Asked.clear();
    }
}
