#include "editor/SeriesStatus.h"
#include "editor/ControllerFixture.h"
#include "texts/Text.h"

// Why next and previous pair are off: the status bar keeps the counts in view while fewer
// pictures than depth maps switch both off, and a step past either end of the series is
// explained instead of doing nothing.
TEST_F(TControllerTest, SeriesStatusSaysWhyNextAndPreviousAreOff) {
    const struct {
        const char* Case;
        QStringList Mono, Depth;
        const char* Open;
        QString Note, Next, Prev;
    } cases[] = {
        {"first of three", {"a", "b", "c"}, {"a", "b", "c"}, "a", {}, {}, Txt(t_StatusSeriesFirst)},
        {"middle", {"a", "b", "c"}, {"a", "b", "c"}, "b", {}, {}, {}},
        {"last of three", {"a", "b", "c"}, {"a", "b", "c"}, "c", {}, Txt(t_StatusSeriesLast), {}},
        {"one pair", {"a"}, {"a"}, "a", {}, Txt(t_StatusSeriesLast), Txt(t_StatusSeriesFirst)},
        {"a depth map more",
         {"a", "b"},
         {"a", "a_kopie", "b"},
         "b",
         FormatText(t_StatusSeriesCounts, {"2", "3"}),
         FormatText(t_StatusSeriesCounts, {"2", "3"}),
         FormatText(t_StatusSeriesCounts, {"2", "3"})},
        // More pictures than depth maps leave both directions on.
        {"a picture more", {"a", "b", "c"}, {"a", "b"}, "a", {}, {}, Txt(t_StatusSeriesFirst)},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString root = Dir.path(QStringLiteral("s%1").arg(++n)) + "/";
        QDir().mkpath(root + "mono");
        QDir().mkpath(root + "TM");
        for (const QString& m : c.Mono)
            ASSERT_TRUE(SavePictureFile(Picture(40, 30, 1, false), root + "mono/" + m + ".png"));
        for (const QString& d : c.Depth)
            ASSERT_TRUE(SavePictureFile(Picture(40, 30, 1, true), root + "TM/" + d + ".png"));
        OpenProjectPair(root, QString::fromLatin1(c.Open));
        ASSERT_FALSE(Dm->IsGlobalLock()) << c.Case;
        EXPECT_EQ(Host.SeriesStatus, c.Note) << c.Case;
        const TSeriesStatus status(Dm->DirectoryMonitorMono(), Dm->DirectoryMonitorTMap());
        EXPECT_EQ(status.StepRefusal(+1), c.Next) << c.Case;
        EXPECT_EQ(status.StepRefusal(-1), c.Prev) << c.Case;
        // A refusal exactly where the controller switches the step off.
        EXPECT_EQ(status.CanStep(+1), Action("ActionNextBild")->isEnabled()) << c.Case;
        EXPECT_EQ(status.CanStep(-1), Action("ActionPrevBild")->isEnabled()) << c.Case;
        EXPECT_EQ(status.CanStep(+1), c.Next.isEmpty()) << c.Case;
        EXPECT_EQ(status.CanStep(-1), c.Prev.isEmpty()) << c.Case;
    }
}
