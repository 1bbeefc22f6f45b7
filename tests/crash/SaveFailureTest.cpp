// Saving into a full file system or a read-only folder: the change stays pending, the message is
// shown, and the files written by the last good save are untouched.

#include "editor/ControllerFixture.h"
#include "support/Namespaces.h"
#include "texts/Text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <grp.h>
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

// Where the superuser has no mounts of its own, a test run by root runs again in a child process
// of this test program that has become the unprivileged user "nobody" (65534), for whom
// permissions count, with a home and temporary folder of its own.
struct TChildRun {
    QString Problem; // why the child could not run; empty when it ran
    int ExitCode = -1;
    QString Output;
};

// Every folder on the way to path (and path itself) lets other users pass.
bool OpenToOthers(const QString& path) {
    for (QString p = QFileInfo(path).absoluteFilePath(); !p.isEmpty() && p != "/";
         p = QFileInfo(p).absolutePath()) {
        struct stat st {};
        if (::stat(QFile::encodeName(p).constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
            return false;
    }
    return true;
}

TChildRun RunThisTestAsNobody() {
    TChildRun run;
    QString program = QCoreApplication::applicationFilePath();
    TTestDir home;
    if (::chown(QFile::encodeName(home.path()).constData(), kNobody, kNogroup) != 0 ||
        !OpenToOthers(QFileInfo(home.path()).absolutePath())) {
        run.Problem = "the temporary folder is closed to other users";
        return run;
    }
    // A test program in a folder other users may not enter (a clone under /root) runs as a copy.
    TTestDir copy;
    if (!OpenToOthers(program)) {
        const QString copied = copy.path(QFileInfo(program).fileName());
        if (::chmod(QFile::encodeName(copy.path()).constData(), 0755) != 0 ||
            !QFile::copy(program, copied) || !OpenToOthers(copied)) {
            run.Problem = "the test program is closed to other users and cannot be copied";
            return run;
        }
        program = copied;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"HOME", "TMPDIR", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        env.insert(QString::fromLatin1(name), home.path());
    QProcess child;
    child.setProgram(program);
    child.setArguments({QStringLiteral("--gtest_filter=%1.%2")
                            .arg(QString::fromLatin1(test->test_suite_name()),
                                 QString::fromLatin1(test->name()))});
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(home.path());
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
            ::_exit(77);
    });
    child.start();
    if (!child.waitForStarted() || !child.waitForFinished(300000)) {
        run.Problem = "the test program does not start as nobody: " + child.errorString();
        return run;
    }
    run.Output = QString::fromLocal8Bit(child.readAll());
    run.ExitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    if (run.ExitCode == 77)
        run.Problem = "this root may not become nobody";
    return run;
}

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
    // Each folder in turn cannot be written; once it can again, the pending change is saved.
    const auto eachFolder = [&](const std::function<bool(const QString&)>& close,
                                const std::function<void(const QString&)>& open) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Folder);
            const QString folder = Root + c.Folder;
            if (!close(folder))
                return;
            SaveFails(c.DepthPending, c.MasksPending, [&] { open(folder); });
            OldDepth = FileBytes(Depth());
            OldState = FileBytes(State());
            ChangeDepthAndMasks(QStringLiteral("Mauer") + c.Folder);
            Dialogs.Asked.clear();
        }
    };
    if (::geteuid() != 0) {
        bool overrides = false;
        eachFolder(
            [&](const QString& folder) {
                const QByteArray name = QFile::encodeName(folder);
                EXPECT_EQ(::chmod(name.constData(), 0555), 0);
                if (::access(name.constData(), W_OK) != 0)
                    return true;
                ::chmod(name.constData(), 0755);
                overrides = true;
                return false;
            },
            [](const QString& folder) { ::chmod(QFile::encodeName(folder).constData(), 0755); });
        if (overrides)
            GTEST_SKIP() << "a read-only folder stays writable for this user (it may override "
                            "file permissions)";
        return;
    }
    // The superuser writes into read-only folders: a read-only mount of the folder in a mount
    // table of this test's own stops even the superuser.
    QString why;
    if (PrivateMounts(why)) {
        eachFolder(
            [&](const QString& folder) {
                EXPECT_TRUE(BindReadOnly(folder, why)) << why.toStdString();
                return why.isEmpty();
            },
            [](const QString& folder) { EXPECT_TRUE(Unmount(folder)); });
        return;
    }
    // Without mounts of its own: the test again, as the unprivileged user nobody.
    const TChildRun run = RunThisTestAsNobody();
    if (!run.Problem.isEmpty())
        GTEST_SKIP() << "the superuser writes into read-only folders; " << why.toStdString()
                     << "; and " << run.Problem.toStdString();
    if (run.Output.contains("[  SKIPPED ] 1 test"))
        GTEST_SKIP() << "as nobody: " << run.Output.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains("[  PASSED  ] 1 test")) << run.Output.toStdString();
}
