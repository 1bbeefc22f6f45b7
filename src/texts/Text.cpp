#include "texts/Text.h"

TText::TText() {
    ResetToDefaults();
}

void TText::ResetToDefaults() {
    for (int i = 0; i < TTextBez_Count; ++i)
        FTxt[std::size_t(i)] = DefaultGermanText(TTextBez(i));
}

TText& TText::Instance() {
    static TText table;
    return table;
}

QString FormatText(const QString& text, const QStringList& args) {
    QString out;
    out.reserve(text.size() + 64);
    int next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] == u's') {
            if (next < args.size())
                out += args[next];
            ++next;
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}
