#include "app/QtUserDialogs.h"
#include "app/FileFilter.h"
#include "editor/DataModuleMain.h"
#include "files/PictureFile.h"
#include "support/RecordingHost.h"
#include "support/TempDir.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Drives the file dialog the next modal call opens from within its own event loop: `inside`
// gets it and must close it. Any other window that waits for the person (a message box), or a
// dialog left open, is closed and fails the test, so nothing blocks the run.
class TFileDialogDriver {
public:
    explicit TFileDialogDriver(std::function<void(QFileDialog&)> inside)
        : FInside(std::move(inside)) {
        FPoll.setInterval(20);
        QObject::connect(&FPoll, &QTimer::timeout, [this] { Poll(); });
        FPoll.start();
    }
    ~TFileDialogDriver() { EXPECT_TRUE(FDone) << "no file dialog was opened"; }
    TFileDialogDriver(const TFileDialogDriver&) = delete;
    TFileDialogDriver& operator=(const TFileDialogDriver&) = delete;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || FDone) {
            ADD_FAILURE() << "a window waited for the person: " << modal->metaObject()->className();
            modal->close();
            return;
        }
        FDone = true;
        FInside(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the file dialog was left open";
            dialog->reject();
        }
    }

    std::function<void(QFileDialog&)> FInside;
    QTimer FPoll;
    bool FDone = false;
};

// The names the dialog lists (enabled entries of its file view) once its folder was read.
QStringList Listed(QFileDialog& dialog, const QString& expected) {
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!view)
        return {};
    const auto names = [view] {
        QStringList result;
        const QModelIndex root = view->rootIndex();
        for (int i = 0; i < view->model()->rowCount(root); ++i) {
            const QModelIndex index = view->model()->index(i, 0, root);
            if (view->model()->flags(index).testFlag(Qt::ItemIsEnabled))
                result << index.data().toString();
        }
        return result;
    };
    static_cast<void>(QTest::qWaitFor([&] { return names().contains(expected); }, 5000));
    return names();
}

// Non-native dialogs, and no program end left pending by an earlier test of this process
// (after QCoreApplication::exit every modal loop returns at once until the application's own
// loop has run again).
void PrepareDialogs() {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Types a file name into the dialog's name field, as the person does before pressing the
// button (selectFile leaves a field that has the focus alone).
void Type(QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
}

Bitmap32 Grey(int w, int h, int v) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, DepthGrey(v));
    return b;
}

} // namespace

TEST(QtFileFilter, ConvertsStoredFiltersToQtsForm) {
    const struct {
        const char* Stored;
        const char* Qt;
    } cases[] = {
        // Work-state files: the pattern the text begins with is not shown twice.
        {"*.dmap Tiefenmap-Bearbeitung|*.dmap", "Tiefenmap-Bearbeitung (*.dmap)"},
        // Save As: the shown list is replaced by the patterns the entry really has.
        {"Alle (*.png;*.tif;*.bmp;*.jpg;*.jps;*.mpo;*.gif)|*.png;*.tif;*.bmp;*.jpg;*.jps;*.gif|"
         "Portable Network Graphics (*.png)|*.png|GIF-Bild (*.gif)|*.gif",
         "Alle (*.png *.tif *.bmp *.jpg *.jps *.gif);;Portable Network Graphics (*.png);;"
         "GIF-Bild (*.gif)"},
        // Picture choice: a trailing ";" adds no empty pattern.
        {"Alle (*.jpg;*.jpeg)|*.jpg;*.jpeg;|JPEG-Grafikdatei (*.jpg)|*.jpg",
         "Alle (*.jpg *.jpeg);;JPEG-Grafikdatei (*.jpg)"},
        // Restore: a backup pattern made of a file name with a blank and parentheses.
        {"Arbeitsstand Tiefenmap |bild 01*.png", "Arbeitsstand Tiefenmap (bild?01*.png)"},
        {"Arbeitsstand Tiefenmap |b(2) [x]*.tif", "Arbeitsstand Tiefenmap (b?2???x?*.tif)"},
        {"Alles|*.*|INI-Datei|*.INI", "Alles (*.*);;INI-Datei (*.INI)"},
        // An entry without text shows its patterns; one without patterns is left out.
        {"|*.png|Leer|", "*.png (*.png)"},
        // Already in Qt's form: unchanged.
        {"PNG (*.png);;GIF (*.gif)", "PNG (*.png);;GIF (*.gif)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtFileFilter(QString::fromUtf8(c.Stored)), QString::fromUtf8(c.Qt)) << c.Stored;
}

// The restore command's dialog over a working folder holding a backup of the open depth map:
// it starts there and lists the backup (and nothing else of the folder); choosing it restores.
TEST(QtUserDialogs, RestoreDialogListsTheBackupsInTheWorkingFolder) {
    PrepareDialogs();
    TTestDir dir;
    const QString root = dir.path("p") + "/";
    for (const char* sub : {"mono", "TM", "tsn"})
        QDir().mkpath(root + sub);
    const QString name = QStringLiteral("bild 01");
    ASSERT_TRUE(SavePictureFile(Grey(12, 8, 40), root + "mono/" + name + ".png"));
    ASSERT_TRUE(SavePictureFile(Grey(12, 8, 90), root + "TM/" + name + ".png"));
    const QString backup = name + "_2025-08-13-14-05-09.png";
    ASSERT_TRUE(SavePictureFile(Grey(12, 8, 200), root + "tsn/" + backup));
    ASSERT_TRUE(SavePictureFile(Grey(12, 8, 10), root + "tsn/anderes_2025-08-13-14-05-09.png"));
    ASSERT_TRUE(SavePictureFile(Grey(12, 8, 10), root + "tsn/" + name + "_alt.bmp"));
    // Another picture whose name begins like this one's.
    ASSERT_TRUE(
        SavePictureFile(Grey(12, 8, 10), root + "tsn/" + name + "0_2025-08-13-14-05-09.png"));
    ASSERT_TRUE(SavePictureFile(Grey(12, 8, 10), root + "tsn/" + name + "_alt.png"));

    TRecordingHost host;
    TQtUserDialogs dialogs(nullptr);
    TDataModuleMain dm(dialogs, host, dir.path("tessarin.INI"));
    dm.SetQueueTimerEnabled(false);
    TVerzeichnisSetup& v = dm.Verzeichnis();
    v.SetStartMonoBild(root + "mono/" + name + ".png");
    v.SetStartTMapBild(root + "TM/" + name + ".png");
    v.SetRootDir(root);
    v.SetEditText(vzf_Mono, root + "mono/");
    v.SetEditText(vzf_TMap, root + "TM/");
    v.SetEditText(vzf_TSNP, root + "tsn/");
    dm.OpenMonoTMap();
    dm.WorkOffQueue();
    ASSERT_FALSE(dm.IsGlobalLock());

    QStringList listed;
    QString folder;
    const TFileDialogDriver driver([&](QFileDialog& dialog) {
        folder = dialog.directory().absolutePath() + "/";
        listed = Listed(dialog, backup);
        Type(dialog, backup);
        static_cast<QDialog&>(dialog).accept(); // as the person presses Open or Save
    });
    dm.Action(QStringLiteral("ActionRestoreTiefenmap"))->trigger();
    dm.WorkOffQueue();
    EXPECT_EQ(folder, root + "tsn/");
    EXPECT_EQ(listed, QStringList{backup});
    EXPECT_TRUE(dm.ChangedTMap().Contains(chgst_TMap));
    EXPECT_EQ(RedOf(dm.Tiefenmap().Pixel(3, 3)), 200);
}

// A name typed without extension is saved with one of the chosen entry's (of several the
// proposed name's), not refused by the writer after the dialog has closed.
TEST(QtUserDialogs, NameWithoutExtensionGetsTheChosenEntrysExtension) {
    PrepareDialogs();
    TTestDir dir;
    TQtUserDialogs dialogs(nullptr);
    const QString filter = QStringLiteral("Alle|*.png;*.tif;*.bmp|Bitmaps|*.bmp|Alles|*");
    const struct {
        int Entry; // -1: the one the dialog starts with
        const char* Proposed;
        const char* Typed;
        const char* Saved;
    } cases[] = {
        {-1, "a.tif", "kopie", "kopie.tif"}, {-1, "a.jpg", "kopie", "kopie.png"},
        {1, "a.tif", "kopie", "kopie.bmp"},  {1, "a.tif", "kopie.png", "kopie.png"},
        {2, "a.tif", "kopie", "kopie"},
    };
    for (const auto& c : cases) {
        const TFileDialogDriver driver([&](QFileDialog& dialog) {
            if (c.Entry >= 0) {
                // As the person picks the entry from the list.
                auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                ASSERT_NE(types, nullptr);
                types->setCurrentIndex(c.Entry);
                emit types->activated(c.Entry);
                emit types->textActivated(types->itemText(c.Entry));
            }
            Type(dialog, dir.path(c.Typed));
            static_cast<QDialog&>(dialog).accept();
        });
        TQtUserDialogs fresh(nullptr); // no entry remembered from the case before
        EXPECT_EQ(fresh.ChooseSaveFile("Kopie", dir.path(c.Proposed), filter).toStdString(),
                  dir.path(c.Saved).toStdString())
            << c.Typed << " under entry " << c.Entry;
    }
}

// Message boxes carry the program's name; the window under a dialog is painted as soon as the
// dialog closes, before whatever the answer starts (opening a large pair) keeps the program
// busy.
TEST(QtUserDialogs, BoxesAreTitledTessarinAndTheWindowBelowIsRepainted) {
    PrepareDialogs();
    struct TCountingWindow : QWidget {
        int Paints = 0;
        void paintEvent(QPaintEvent*) override { ++Paints; }
    } window;
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TQtUserDialogs dialogs(&window);

    QString title;
    int paintsWhileOpen = -1;
    QTimer::singleShot(50, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        QCoreApplication::processEvents();
        paintsWhileOpen = window.Paints;
        box->close();
    });
    dialogs.ShowMessage(TMsgKind::mkInformation, QStringLiteral("Hallo"));
    EXPECT_EQ(title, QStringLiteral("Tessarin"));
    EXPECT_GT(window.Paints, paintsWhileOpen);

    TTestDir dir;
    const TFileDialogDriver driver([&](QFileDialog& dialog) {
        QCoreApplication::processEvents();
        paintsWhileOpen = window.Paints;
        dialog.reject();
    });
    dialogs.ChooseOpenFile("Öffnen", dir.path(), QStringLiteral("*.png"));
    EXPECT_GT(window.Paints, paintsWhileOpen);
}

// A dialog with the same filters comes back with the entry chosen last.
TEST(QtUserDialogs, FileDialogKeepsTheChosenFilter) {
    PrepareDialogs();
    TTestDir dir;
    TQtUserDialogs dialogs(nullptr);
    const QString filter =
        QStringLiteral("Alle (*.png;*.bmp)|*.png;*.bmp|Portable Network Graphics (*.png)|*.png|"
                       "Bitmaps (*.bmp)|*.bmp");
    QStringList offered;
    {
        const TFileDialogDriver driver([&](QFileDialog& dialog) {
            offered = dialog.nameFilters();
            EXPECT_EQ(dialog.selectedNameFilter(), QStringLiteral("Alle (*.png *.bmp)"));
            dialog.selectNameFilter(QStringLiteral("Bitmaps (*.bmp)"));
            Type(dialog, dir.path("kopie.bmp"));
            static_cast<QDialog&>(dialog).accept(); // as the person presses Open or Save
        });
        EXPECT_EQ(dialogs.ChooseSaveFile("Kopie", dir.path("a.png"), filter),
                  dir.path("kopie.bmp"));
    }
    EXPECT_EQ(offered, (QStringList{"Alle (*.png *.bmp)", "Portable Network Graphics (*.png)",
                                    "Bitmaps (*.bmp)"}));

    QString again;
    const TFileDialogDriver driver([&](QFileDialog& dialog) {
        again = dialog.selectedNameFilter();
        dialog.reject();
    });
    EXPECT_TRUE(dialogs.ChooseSaveFile("Kopie", dir.path("a.png"), filter).isEmpty());
    EXPECT_EQ(again, QStringLiteral("Bitmaps (*.bmp)"));
}
