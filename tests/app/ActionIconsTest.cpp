/*
 * Checks the icon resources. Every SVG must render, use a 24 by 24 view box and cover a sensible
 * share of its square. Actions get icons by object name only when they have none. The highlighted
 * variant must keep the drawing and add a tint and a blue frame. Related actions must look
 * different. A contact sheet of all the pictures is also saved.
 */
#include "widgets/ActionIcons.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

// Fraction of pixels that are not transparent: a picture that rendered at all.
double Coverage(const QImage& image) {
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) > 0;
    // Drawn pixels over all pixels. For a 24 pixel picture, 100 drawn pixels out of 576 gives
    // about 0.17.
    return double(drawn) / (image.width() * image.height());
}

} // namespace

TEST(ActionIcons, EveryPictureIsAValidDrawingOfTheGridThatFillsPartOfIt) {
    // This call comes first because the listing of ":/icons" below relies on the resource it
    // registers.
    ActionIcon(QStringLiteral("ActionToolHand")); // registers the resource
    const QStringList files = QDir(QStringLiteral(":/icons")).entryList({"*.svg"});
    // At least 60 pictures, so a resource that was lost or only partly built shows up here.
    ASSERT_GE(files.size(), 60);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QSvgRenderer renderer(QStringLiteral(":/icons/") + file);
        ASSERT_TRUE(renderer.isValid());
        // The application picture is exempt from the view box rule, and its coverage is measured
        // through ApplicationIcon.
        if (file != QLatin1String("tessarin.svg")) {
            EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 24, 24));
        }
        const QImage image = ActionIcon(QFileInfo(file).baseName()).pixmap(24).toImage();
        const double coverage = file == QLatin1String("tessarin.svg")
                                    ? Coverage(ApplicationIcon().pixmap(24).toImage())
                                    : Coverage(image);
        // At 24 pixels these bounds mean at least 47 and at most 547 of the 576 pixels drawn.
        EXPECT_GT(coverage, 0.08);
        EXPECT_LT(coverage, 0.95);
    }
}

TEST(ActionIcons, ActionsAreDecoratedByObjectNameOnlyWhenTheyHaveNoIconYet) {
    QObject owner;
    auto* hand = new QAction(&owner);
    hand->setObjectName(QStringLiteral("ActionToolHand"));
    auto* unknown = new QAction(&owner);
    unknown->setObjectName(QStringLiteral("ActionDebug"));
    auto* own = new QAction(&owner);
    own->setObjectName(QStringLiteral("ActionPinsel"));
    const QIcon ownIcon = ActionIcon(QStringLiteral("view_on"));
    own->setIcon(ownIcon);

    // Only hand counts. The unknown name has no picture, and own already had an icon.
    EXPECT_EQ(DecorateActions(&owner), 1);
    EXPECT_FALSE(hand->icon().isNull());
    EXPECT_TRUE(unknown->icon().isNull());
    // An equal cache key shows that the icon own already had was kept, not replaced.
    EXPECT_EQ(own->icon().cacheKey(), ownIcon.cacheKey());

    // Every named action finds its file; unknown names have no picture.
    for (const QString& name : ActionsWithIcons()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(ActionIcon(name).isNull());
        EXPECT_FALSE(HighlightedActionIcon(name).isNull());
    }
    // An unknown action name gives both a null icon and an empty file name.
    EXPECT_TRUE(ActionIcon(QStringLiteral("ActionNothing")).isNull());
    EXPECT_TRUE(ActionIconName(QStringLiteral("ActionNothing")).isEmpty());
}

TEST(ActionIcons, HighlightedStateIsTheSameDrawingOnALightTintInABlueFrame) {
    // The state a flyout button marks. Where the drawing is opaque nothing changes; where it
    // leaves the picture empty the tint shows, and a blue frame runs along the edge, so the
    // state shows on every picture, however much of it the drawing covers.
    const QColor tint(0xBB, 0xDE, 0xFB, 0xC0);
    // The colours match when every channel, alpha included, differs by at most d.
    const auto near = [](QRgb a, QRgb b, int d) {
        return std::abs(qAlpha(a) - qAlpha(b)) <= d && std::abs(qRed(a) - qRed(b)) <= d &&
               std::abs(qGreen(a) - qGreen(b)) <= d && std::abs(qBlue(a) - qBlue(b)) <= d;
    };
    for (const QString& name : ActionsWithIcons())
        for (const int size : {16, 24, 32}) {
            SCOPED_TRACE(name.toStdString() + " at " + std::to_string(size));
            const QImage plain =
                ActionIcon(name).pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage high = HighlightedActionIcon(name).pixmap(size).toImage().convertToFormat(
                QImage::Format_ARGB32);
            ASSERT_EQ(plain.size(), QSize(size, size));
            ASSERT_EQ(high.size(), QSize(size, size));
            // Away from the rounded corners and the frame.
            const int margin = size / 6 + 2;
            // The margin is size / 6 + 2: 4 for 16, 6 for 24 and 7 for 32. At 24 the checked
            // square runs from 6 to 17.
            int drawing = 0, wrong = 0, tinted = 0, untinted = 0;
            for (int y = margin; y < size - margin; ++y)
                for (int x = margin; x < size - margin; ++x) {
                    const QRgb p = plain.pixel(x, y), h = high.pixel(x, y);
                    // Only fully opaque and fully transparent pixels are judged; the partly
                    // covered edges of the drawing are skipped.
                    if (qAlpha(p) == 255) {
                        ++drawing;
                        wrong += !near(h, p, 2);
                    } else if (qAlpha(p) == 0) {
                        // Every empty pixel must carry the tint within 3 per channel. Any that
                        // does not counts as untinted and fails the test.
                        ++(near(h, tint.rgba(), 3) ? tinted : untinted);
                    }
                }
            EXPECT_EQ(wrong, 0) << "of " << drawing << " opaque pixels of the drawing changed";
            EXPECT_EQ(untinted, 0) << "empty pixels without the tint, " << tinted << " with it";
            // The frame: the pixels where it crosses the middle of each edge are strongly blue
            // unless the drawing covers them.
            int frame = 0;
            // These are the midpoints of the four edges. At 24 they are (12,0), (0,12), (23,12)
            // and (12,23).
            for (const QPoint edge : {QPoint(size / 2, 0), QPoint(0, size / 2),
                                      QPoint(size - 1, size / 2), QPoint(size / 2, size - 1)}) {
                // A midpoint the drawing covers cannot show the frame and is left out.
                if (qAlpha(plain.pixel(edge)) != 0)
                    continue;
                const QRgb h = high.pixel(edge);
                EXPECT_GT(qAlpha(h), 0xC0) << edge.x() << "," << edge.y();
                // Strongly blue means the blue channel exceeds the red channel by more than 100.
                EXPECT_GT(qBlue(h), qRed(h) + 100) << edge.x() << "," << edge.y();
                ++frame;
            }
            // At least two of the four midpoints must show the frame.
            EXPECT_GE(frame, 2) << "the frame is hidden on most edges";
        }
}

TEST(ActionIcons, ActionsOfDifferentStatesShowDifferentPictures) {
    // Actions that stand for the two or three states or directions of one thing must not look
    // alike, or the check marks and the flyout buttons could not show which one is chosen.
    const QStringList groups[] = {
        {"ActionEbeneMono_View", "ActionEbeneAnag_View", "ActionEbeneTopo_View"},
        {"ActionMaskModusAdd", "ActionMaskModusSub"},
        {"ActionPinselFormRund", "ActionPinselFormEckig"},
        {"ActionEdgefillersL_", "ActionEdgefillersLR", "ActionEdgefillers_R"},
        {"ActionPrevBild", "ActionNextBild"},
        {"ActionUndo", "ActionRedo"},
        {"ActionSizeFit", "ActionSizeOrg"},
        {"ActionMaskeInflate", "ActionMaskeDeflate"},
        {"ActionMaskeImport", "ActionMaskeExport"},
        {"ActionFileSave", "ActionFileSaveAs"},
    };
    for (const QStringList& group : groups)
        for (int i = 0; i < group.size(); ++i)
            for (int j = i + 1; j < group.size(); ++j) {
                // Each pair within a group is compared at 24 pixels. For three members that means
                // three pairs.
                const QImage a = ActionIcon(group[i]).pixmap(24).toImage();
                const QImage b = ActionIcon(group[j]).pixmap(24).toImage();
                ASSERT_FALSE(a.isNull()) << group[i].toStdString();
                ASSERT_FALSE(b.isNull()) << group[j].toStdString();
                // QImage equality compares every pixel, so any differing pixel tells the pictures
                // apart.
                EXPECT_NE(a, b) << group[i].toStdString() << " and " << group[j].toStdString();
            }
}

TEST(ActionIcons, ContactSheetForLookingAtThePictures) {
    const QStringList names = ActionsWithIcons();
    const int cell = 40, columns = 12;
    // Each row of the sheet is two cells high: the plain picture at 32 and the highlighted one at
    // 24 below it. With 70 names there are 6 rows, giving 480 by 480 pixels.
    QImage sheet(columns * cell, ((int(names.size()) + columns - 1) / columns) * cell * 2,
                 QImage::Format_ARGB32);
    sheet.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&sheet);
    for (int i = 0; i < names.size(); ++i) {
        const int x = (i % columns) * cell + 4, y = (i / columns) * cell * 2 + 4;
        painter.drawPixmap(x, y, ActionIcon(names[i]).pixmap(32));
        painter.drawPixmap(x, y + cell, HighlightedActionIcon(names[i]).pixmap(24));
    }
    // The 64 pixel application picture sits 4 pixels in from the bottom-right corner.
    painter.drawPixmap(sheet.width() - 68, sheet.height() - 68, ApplicationIcon().pixmap(64));
    painter.end();
    // The sheet goes to the temporary folder for viewing, and the test fails only when saving
    // fails.
    EXPECT_TRUE(sheet.save(QDir::tempPath() + QStringLiteral("/tessarin-icons.png")));
}
