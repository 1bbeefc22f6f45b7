#include "files/DirectoryMonitor.h"
#include "base/DialogHold.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemWatcher>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

void Touch(const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Runs the event loop until done() holds, waking at each event rather than polling; false once
// timeoutMs have passed without it (generous: the machine is shared).
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    // Ends the wait for events at the deadline (precise: a coarse one may fire early and
    // leave the loop waiting for an event that never comes).
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        if (!wake.isActive())
            wake.start(int(std::max<qint64>(1, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The folder's notifications as the system sends them, seen by a watcher of the test's own: a
// test knows when a change has been announced instead of guessing how long that takes.
class TFolderNotices {
public:
    explicit TFolderNotices(const QString& folder) {
        EXPECT_TRUE(FWatcher.addPath(folder));
        QObject::connect(&FWatcher, &QFileSystemWatcher::directoryChanged, &FWatcher,
                         [this] { ++FCount; });
    }
    // Creates the file and waits until the change is announced.
    void Touch(const QString& file) {
        const int before = FCount;
        ::Touch(file);
        ASSERT_TRUE(WaitFor([&] { return FCount > before; })) << "no notice of the change";
        // The monitor's own notice may be the next event.
        QCoreApplication::processEvents();
    }

private:
    QFileSystemWatcher FWatcher;
    int FCount = 0;
};

QStringList Names(const TDirectoryMonitor& monitor) {
    QStringList names;
    for (const QString& f : monitor.FileNameList())
        names << f.mid(f.lastIndexOf('/') + 1);
    return names;
}

class DirectoryMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        monitor.SetOnChange([this](TDirectoryMonitor* sender) {
            EXPECT_EQ(sender, &monitor);
            ++changes;
        });
    }
    TTestDir dir;
    TDirectoryMonitor monitor;
    int changes = 0;
};

TEST_F(DirectoryMonitorTest, ListsEditablePicturesInCaseInsensitiveOrder) {
    for (const char* f : {"c.gif", "B.tif", "b.jpg", "a.PNG", "d.png", ".e.png", "notes.txt"})
        Touch(dir.path(f));
    QFile::setPermissions(dir.path("d.png"), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    QFile::link(dir.path("b.jpg"), dir.path("link.png"));
    QDir().mkpath(dir.path("f.png"));

    monitor.SetDirectory(dir.path());
    EXPECT_EQ(Names(monitor), QStringList({"a.PNG", "b.jpg", "B.tif"}));
    EXPECT_EQ(monitor.FileNameList().first(), dir.path("a.PNG"));
    EXPECT_EQ(monitor.Directory(), dir.path() + "/");
    EXPECT_TRUE(monitor.IsMonitoring());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(monitor.FileNameListIdx(), 0);

    // The same folder again, with or without "/", rebuilds nothing.
    monitor.SetDirectory(dir.path() + "/");
    monitor.SetDirectory(dir.path());
    EXPECT_EQ(changes, 1);

    // Positions outside the list name no file.
    for (int idx : {-1, 3, 100}) {
        monitor.SetFileNameListIdx(idx);
        EXPECT_TRUE(monitor.FileName().isEmpty()) << idx;
    }
    monitor.SetFileNameListIdx(2);
    EXPECT_EQ(monitor.FileName(), dir.path("B.tif"));
}

TEST_F(DirectoryMonitorTest, BurstOfNewFilesGivesOneRebuild) {
    Touch(dir.path("m.png"));
    monitor.SetDirectory(dir.path());
    ASSERT_TRUE(monitor.IsMonitoring());
    changes = 0;
    // The files arrive one by one, each announced on its own and well within the quiet time
    // after the one before, while the burst as a whole lasts longer than the quiet time: the
    // quiet time counts from the last notice, not from the first.
    const int quiet = 1000;
    const int gap = 300;
    monitor.SetMergeDelay(quiet);
    TFolderNotices notices(dir.path());
    QElapsedTimer sinceNotice;
    for (const char* f : {"a.png", "b.png", "n.png", "o.png", "p.png", "q.png"}) {
        ASSERT_NO_FATAL_FAILURE(notices.Touch(dir.path(f)));
        sinceNotice.start();
        const bool rebuilt = WaitFor([&] { return changes > 0; }, gap);
        // (A machine that stalled for the quiet time has ended the burst itself.)
        if (sinceNotice.elapsed() < quiet - 100) {
            EXPECT_FALSE(rebuilt) << "rebuilt within the burst, after " << f;
        }
    }
    ASSERT_TRUE(WaitFor([&] { return changes > 0; }));
    // A further rebuild would follow one quiet period after a notice; none comes within two.
    EXPECT_FALSE(WaitFor([&] { return changes > 1; }, 2 * quiet));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Names(monitor),
              QStringList({"a.png", "b.png", "m.png", "n.png", "o.png", "p.png", "q.png"}));
}

// A file arriving while the person is asked something changes neither the list nor the position
// inside the dialog's event loop; the rebuild comes after the dialog.
TEST_F(DirectoryMonitorTest, NoRebuildWhileADialogIsOpen) {
    Touch(dir.path("m.png"));
    monitor.SetDirectory(dir.path());
    ASSERT_TRUE(monitor.IsMonitoring());
    changes = 0;
    TFolderNotices notices(dir.path());
    {
        const TDialogHold dialog;
        ASSERT_NO_FATAL_FAILURE(notices.Touch(dir.path("a.png")));
        // The monitor heard of it; held, its quiet period starts again instead of rebuilding.
        EXPECT_FALSE(WaitFor([&] { return changes > 0; }, 5 * TDirectoryMonitor::MergeDelayMs));
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(Names(monitor), QStringList({"m.png"}));
    }
    ASSERT_TRUE(WaitFor([&] { return changes > 0; }));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Names(monitor), QStringList({"a.png", "m.png"}));
}

TEST_F(DirectoryMonitorTest, PositionFollowsTheCurrentFile) {
    for (const char* f : {"b.png", "m.png"})
        Touch(dir.path(f));
    monitor.SetDirectory(dir.path());
    monitor.SetFileNameListIdx(1);
    ASSERT_EQ(monitor.FileName(), dir.path("m.png"));

    // A file sorting before the current one shifts the position, not the file.
    changes = 0;
    Touch(dir.path("a.png"));
    ASSERT_TRUE(WaitFor([&] { return changes > 0; }));
    EXPECT_EQ(monitor.FileNameListIdx(), 2);
    EXPECT_EQ(monitor.FileName(), dir.path("m.png"));

    // Deleting the current file leaves no position.
    changes = 0;
    ASSERT_TRUE(QFile::remove(dir.path("m.png")));
    ASSERT_TRUE(WaitFor([&] { return changes > 0; }));
    EXPECT_EQ(monitor.FileNameListIdx(), -1);
    EXPECT_EQ(Names(monitor), QStringList({"a.png", "b.png"}));
}

TEST_F(DirectoryMonitorTest, StoppedOrEmptyMonitorIgnoresTheFolder) {
    monitor.SetDirectory(dir.path());
    monitor.StopMonitoring();
    EXPECT_FALSE(monitor.IsMonitoring());
    changes = 0;
    TFolderNotices notices(dir.path());
    ASSERT_NO_FATAL_FAILURE(notices.Touch(dir.path("a.png")));
    EXPECT_FALSE(WaitFor([&] { return changes > 0; }, 5 * TDirectoryMonitor::MergeDelayMs));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(monitor.FileNameList().isEmpty());

    // A new folder is listed at once; an empty one lists and watches nothing.
    TTestDir other;
    Touch(other.path("x.png"));
    monitor.SetDirectory(other.path());
    EXPECT_EQ(Names(monitor), QStringList({"x.png"}));
    monitor.SetDirectory(QString());
    EXPECT_TRUE(monitor.FileNameList().isEmpty());
    EXPECT_TRUE(monitor.Directory().isEmpty());
    EXPECT_FALSE(monitor.IsMonitoring());

    // A folder that does not exist is listed empty and not watched.
    monitor.SetDirectory(dir.path("missing"));
    EXPECT_TRUE(monitor.FileNameList().isEmpty());
    EXPECT_FALSE(monitor.IsMonitoring());
}

} // namespace
