/*
 * Turns a caption with a few inline tags into rich text for the label. ToHtml walks the caption
 * one character at a time. At each "<" it asks ReadTag whether a recognised tag starts exactly
 * there. Opening tags are pushed on a stack and written out through OpenHtml. A closing tag is
 * written through CloseHtml only when it matches the top of the stack, and every other character
 * is HTML-escaped. SetCaption keeps the raw caption in FCaption and shows the converted text, so
 * Caption returns what was set, not the markup.
 */
#include "widgets/LabelFormat.h"

#include <QRegularExpression>

#include <vector>

namespace {

// One recognised tag at the start of a piece of text: its length, and what it opens or closes.
struct TTag {
    int Length = 0;
    QChar Kind; // 'b', 'i', 'u', 'c' or 'n' (line break)
    bool Closing = false;
    QString Colour; // for <c=...>
};

bool ReadTag(const QString& text, int at, TTag& tag) {
    static const QRegularExpression pattern(QStringLiteral("<(/?)([biuc]|br)(?:=([0-9a-f]{6}))?>"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The anchor option makes the match begin exactly at offset at; without it a tag later in the
    // text would be taken for one at this position.
    const QRegularExpressionMatch m = pattern.match(text, at, QRegularExpression::NormalMatch,
                                                    QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch())
        return false;
    const QString name = m.captured(2).toLower();
    const bool closing = !m.captured(1).isEmpty();
    // Examples: "<c=ff8800>" passes and "<c>" fails; "<b=123456>" fails because only c may carry
    // digits; "</c=ff8800>" fails because a closing tag may not carry them.
    const bool hasColour = m.capturedLength(3) > 0;
    // Only <c=...> carries a colour, and only when opening; <br> never closes.
    if (hasColour != (name == QLatin1String("c") && !closing))
        return false;
    if (name == QLatin1String("br") && closing)
        return false;
    tag.Length = int(m.capturedLength(0));
    // br becomes 'n' so a line break cannot be mistaken for the 'b' of bold; every other name is
    // one letter and is used as it stands.
    tag.Kind = name == QLatin1String("br") ? QLatin1Char('n') : name.at(0);
    tag.Closing = closing;
    // The colour is uppercased, and it is empty for every tag but an opening c.
    tag.Colour = m.captured(3).toUpper();
    return true;
}

QString OpenHtml(const TTag& tag) {
    if (tag.Kind == QLatin1Char('c'))
        return QStringLiteral("<span style=\"color:#%1\">").arg(tag.Colour);
    // For b, i and u the kind letter is also the HTML element name, so "<b>" becomes "<b>".
    return QStringLiteral("<%1>").arg(tag.Kind);
}

QString CloseHtml(QChar kind) {
    return kind == QLatin1Char('c') ? QStringLiteral("</span>") : QStringLiteral("</%1>").arg(kind);
}

} // namespace

TLabelFormat::TLabelFormat(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::RichText);
}

TLabelFormat::TLabelFormat(const QString& caption, QWidget* parent) : TLabelFormat(parent) {
    SetCaption(caption);
}

void TLabelFormat::SetCaption(const QString& caption) {
    FCaption = caption;
    setText(ToHtml(caption));
}

QString TLabelFormat::ToHtml(const QString& caption) {
    QString html;
    // A stack of the kinds still open. It decides whether a closing tag matches and which tags are
    // closed at the end.
    std::vector<QChar> open;
    for (int i = 0; i < caption.size();) {
        TTag tag;
        if (caption.at(i) == QLatin1Char('<') && ReadTag(caption, i, tag)) {
            i += tag.Length;
            if (tag.Kind == QLatin1Char('n')) {
                html += QStringLiteral("<br>");
            } else if (!tag.Closing) {
                open.push_back(tag.Kind);
                html += OpenHtml(tag);
            } else if (!open.empty() && open.back() == tag.Kind) {
                // Only the innermost open tag may close. For "<b><i>x</b>", the </b> meets 'i' on
                // top, so it is shown as escaped text. Both tags are then closed at the end as
                // "</i></b>".
                open.pop_back();
                html += CloseHtml(tag.Kind);
            } else {
                // A stray or crossed closing tag stays visible instead of breaking the markup.
                html += caption.mid(i - tag.Length, tag.Length).toHtmlEscaped();
            }
            continue;
        }
        // A character that starts no tag, including a "<" that ReadTag refused. A newline becomes
        // a break and a carriage return is dropped, so a CR LF pair gives one break.
        const QChar c = caption.at(i++);
        if (c == QLatin1Char('\n'))
            html += QStringLiteral("<br>");
        else if (c != QLatin1Char('\r'))
            html += QString(c).toHtmlEscaped();
    }
    // Tags still open are closed innermost first, so the HTML stays properly nested.
    while (!open.empty()) {
        html += CloseHtml(open.back());
        open.pop_back();
    }
    return html;
}
