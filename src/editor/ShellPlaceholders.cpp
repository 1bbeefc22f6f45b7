/*
 * Finds the placeholders of a shell script template and turns each into a reference to an exported
 * variable. FindShellPlaceholders gives every template character a unit that carries its own
 * position, and a TShellScanner records the sites with their shell context. The sites are then
 * sorted and numbered by line. ReplaceShellPlaceholders copies the template between sites and puts
 * each site's replacement in its place.
 */
#include "editor/ShellPlaceholders.h"

#include "editor/ShellScanner.h"

#include <algorithm>

std::vector<TPlaceholderSite>
FindShellPlaceholders(const QString& script, std::span<const TShellPlaceholder> placeholders) {
    std::vector<TShellUnit> units;
    // One unit per template character: at this level Pos equals the index and Length is 1.
    units.reserve(std::size_t(script.size()));
    for (qsizetype i = 0; i < script.size(); ++i)
        units.push_back({script[i], i, 1});
    std::vector<TPlaceholderSite> sites;
    TShellScanner(std::move(units), placeholders, 0, sites).Script();
    std::sort(sites.begin(), sites.end(),
              [](const TPlaceholderSite& a, const TPlaceholderSite& b) { return a.Pos < b.Pos; });
    int line = 1;
    qsizetype counted = 0;
    for (TPlaceholderSite& site : sites) {
        line += int(QStringView(script).mid(counted, site.Pos - counted).count(u'\n'));
        counted = site.Pos;
        site.Line = line;
    }
    return sites;
}

namespace {

// What a placeholder becomes; empty when it stays as it is.
QString Replacement(const TPlaceholderSite& site, QLatin1String variable) {
    const QString reference = QStringLiteral("${") + variable + u'}';
    QString text;
    switch (site.Context) {
    case TPlaceholderContext::Word:
        text = u'"' + reference + u'"';
        break;
    case TPlaceholderContext::Quoted:
    case TPlaceholderContext::Literal:
        text = reference;
        break;
    case TPlaceholderContext::Arithmetic:
    case TPlaceholderContext::Comment:
        return QString();
    }
    // "$[MONO]" would read "$$" (the process id) before the reference: the "$" stays a "$",
    // escaped once for the shell and once more for every backtick command around it.
    if (site.AfterDollar)
        text = QString(qsizetype(1) << std::min(site.Depth, 16), u'\\') + u'$' + text;
    return text;
}

} // namespace

QString ReplaceShellPlaceholders(const QString& script,
                                 std::span<const TShellPlaceholder> placeholders) {
    QString out;
    out.reserve(script.size() + script.size() / 4);
    qsizetype copied = 0;
    for (const TPlaceholderSite& site : FindShellPlaceholders(script, placeholders)) {
        const QString text =
            Replacement(site, placeholders[std::size_t(site.Placeholder)].Variable);
        // Arithmetic and comment sites give empty text and keep their template text. A site that
        // starts inside text already replaced is skipped, so no template text is written twice.
        if (text.isEmpty() || site.Pos < copied)
            continue;
        out += QStringView(script).mid(copied, site.Pos - copied);
        out += text;
        copied = site.Pos + site.Length;
    }
    out += QStringView(script).mid(copied);
    return out;
}
