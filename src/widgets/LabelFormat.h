#pragma once

#include <QLabel>

// A label whose caption carries a few inline formatting tags:
//
//   <b>text</b>          bold
//   <i>text</i>          italic
//   <u>text</u>          underlined
//   <c=RRGGBB>text</c>   coloured (six hexadecimal digits, red-green-blue)
//   <br>                 line break (a line break in the caption works as well)
//
// Tags may nest; tag names are not case-sensitive. Everything else is shown as written,
// including "<", ">" and "&" that do not form one of the tags above, so a caption taken from
// a language file can never inject markup. A closing tag without its opening tag is shown as
// text; tags still open at the end are closed there.
class TLabelFormat : public QLabel {
    Q_OBJECT
public:
    explicit TLabelFormat(QWidget* parent = nullptr);
    explicit TLabelFormat(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

    // The rich text a caption is shown as.
    static QString ToHtml(const QString& caption);

private:
    QString FCaption;
};
