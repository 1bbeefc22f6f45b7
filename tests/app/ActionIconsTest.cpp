#include "widgets/ActionIcons.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace {

// Fraction of pixels that are not transparent: a picture that rendered at all.
double Coverage(const QImage& image) {
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) > 0;
    return double(drawn) / (image.width() * image.height());
}

} // namespace

TEST(ActionIcons, EveryPictureIsAValidDrawingOfTheGridThatFillsPartOfIt) {
    ActionIcon(QStringLiteral("ActionToolHand")); // registers the resource
    const QStringList files = QDir(QStringLiteral(":/icons")).entryList({"*.svg"});
    ASSERT_GE(files.size(), 60);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QSvgRenderer renderer(QStringLiteral(":/icons/") + file);
        ASSERT_TRUE(renderer.isValid());
        if (file != QLatin1String("tessarin.svg")) {
            EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 24, 24));
        }
        const QImage image = ActionIcon(QFileInfo(file).baseName()).pixmap(24).toImage();
        const double coverage = file == QLatin1String("tessarin.svg")
                                    ? Coverage(ApplicationIcon().pixmap(24).toImage())
                                    : Coverage(image);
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

    EXPECT_EQ(DecorateActions(&owner), 1);
    EXPECT_FALSE(hand->icon().isNull());
    EXPECT_TRUE(unknown->icon().isNull());
    EXPECT_EQ(own->icon().cacheKey(), ownIcon.cacheKey());

    // Every named action finds its file; unknown names have no picture.
    for (const QString& name : ActionsWithIcons()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(ActionIcon(name).isNull());
        EXPECT_FALSE(HighlightedActionIcon(name).isNull());
    }
    EXPECT_TRUE(ActionIcon(QStringLiteral("ActionNothing")).isNull());
    EXPECT_TRUE(ActionIconName(QStringLiteral("ActionNothing")).isEmpty());
}

TEST(ActionIcons, ContactSheetForLookingAtThePictures) {
    const QStringList names = ActionsWithIcons();
    const int cell = 40, columns = 12;
    QImage sheet(columns * cell, ((int(names.size()) + columns - 1) / columns) * cell * 2,
                 QImage::Format_ARGB32);
    sheet.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&sheet);
    for (int i = 0; i < names.size(); ++i) {
        const int x = (i % columns) * cell + 4, y = (i / columns) * cell * 2 + 4;
        painter.drawPixmap(x, y, ActionIcon(names[i]).pixmap(32));
        painter.drawPixmap(x, y + cell, HighlightedActionIcon(names[i]).pixmap(24));
    }
    painter.drawPixmap(sheet.width() - 68, sheet.height() - 68, ApplicationIcon().pixmap(64));
    painter.end();
    EXPECT_TRUE(sheet.save(QDir::tempPath() + QStringLiteral("/tessarin-icons.png")));
}
