/*
 * These tests check TLabelFormat, the label that accepts a small tag set. The static ToHtml turns
 * <b>, <i>, <u>, <br>, newlines and <c=hex> colour tags into rich text, and escapes all other
 * markup so it shows literally. The last three table cases show the repair rules: a closer with no
 * matching opener stays as text, and tags still open are closed at the end, innermost first. The
 * second test renders real labels and checks that colour and bold change the output.
 */
#include "widgets/LabelFormat.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(LabelFormat, TagsBecomeMarkupAndEverythingElseStaysText) {
    const struct {
        const char* Caption;
        const char* Html;
    } cases[] = {
        {"plain", "plain"},
        {"<b>fett</b> normal", "<b>fett</b> normal"},
        {"<C=ff0000>rot</c>", "<span style=\"color:#FF0000\">rot</span>"},
        {"<b><i>x</i></b><u>y</u>", "<b><i>x</i></b><u>y</u>"},
        {"a<br>b\nc", "a<br>b<br>c"},
        // Markup that is not one of the tags is shown literally, never interpreted.
        {"<script>&amp;</script>", "&lt;script&gt;&amp;amp;&lt;/script&gt;"},
        {"1 < 2 > 0", "1 &lt; 2 &gt; 0"},
        {"<c=red>x</c>", "&lt;c=red&gt;x&lt;/c&gt;"},
        // Stray closers stay visible; open tags are closed at the end, innermost first.
        {"x</b>", "x&lt;/b&gt;"},
        {"<b>a<c=00FF00>b", "<b>a<span style=\"color:#00FF00\">b</span></b>"},
        {"<b>a<i>b</b>c</i>", "<b>a<i>b&lt;/b&gt;c</i></b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        // <c=…> accepts only hex digits, which come out upper-case in a span style. A colour name
        // such as "red" is escaped.
        EXPECT_EQ(TLabelFormat::ToHtml(QString::fromUtf8(c.Caption)), QString::fromUtf8(c.Html));
    }
}

TEST(LabelFormat, ColourAndBoldTagsShowOnScreen) {
    auto render = [](const QString& caption) {
        TLabelFormat label(caption);
        label.adjustSize();
        QImage image(label.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        label.render(&image);
        return image;
    };
    auto hasRed = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // A pixel counts as red only when red is high and green and blue are both low, so
                // antialiased grey or black text never matches.
                if (qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80)
                    return true;
            }
        return false;
    };
    const QImage red = render(QStringLiteral("<c=FF0000>Warnung</c>"));
    EXPECT_TRUE(hasRed(red));
    EXPECT_FALSE(hasRed(render(QStringLiteral("Warnung"))));

    TLabelFormat plain(QStringLiteral("Tiefenmap Tiefenmap"));
    TLabelFormat bold(QStringLiteral("<b>Tiefenmap Tiefenmap</b>"));
    // The bold text is measured against the same plain text, so only the weight differs. Caption()
    // keeps the tagged source, not the generated HTML.
    EXPECT_GT(bold.sizeHint().width(), plain.sizeHint().width());
    EXPECT_EQ(bold.Caption(), QStringLiteral("<b>Tiefenmap Tiefenmap</b>"));
}
