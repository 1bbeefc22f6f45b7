/*
 * Computes the contour-line table from dialog input, formats its lines, and derives start input
 * from the depth map. The calculation clamps heights to plus or minus kHoeheMax, the step to
 * kHoeheMax and depth values to 0..255 before walking from HLMin in signed steps.
 */
#include "paint/HoehenlinienTabelle.h"

#include "base/Bitmap32.h"
#include "base/Rounding.h"
#include "texts/Text.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The limits of the dialog's number fields; values from elsewhere (a state file) are brought
// into them so that the number of lines stays bounded.
constexpr int kHoeheMax = 1000000;

} // namespace

THoehenlinienTabelle BerechneHoehenlinienTabelle(const THoehenlinienEingabe& eingabe) {
    THoehenlinienTabelle t;
    t.Distance = eingabe.Distance < 3 ? 3 : eingabe.Distance;
    const int hlMin = Clamp(eingabe.HLMin, -kHoeheMax, kHoeheMax);
    const int hlMax = Clamp(eingabe.HLMax, -kHoeheMax, kHoeheMax);
    // The test uses clamped heights: 2000000 and 3000000 both become 1000000 and count as equal.
    if (hlMin == hlMax || eingabe.HLStep == 0) {
        t.Fehler = Txt(t_ErrorCalcHoeLin);
        return t;
    }
    // Widening before llabs keeps the most negative int from overflowing.
    long long step = std::llabs(static_cast<long long>(eingabe.HLStep));
    if (step > kHoeheMax)
        step = kHoeheMax;
    const int tmMin = Clamp(eingabe.TMMin, 0, 255);
    const int tmMax = Clamp(eingabe.TMMax, 0, 255);

    const double faktor = double(tmMax - tmMin) / double(hlMax - hlMin);
    // Example: heights 0 to 100 with step 30 give 100 / 30 = 3.33, rounded to 3, so heights 0, 30,
    // 60, 90. From 100 down to 0 the quotient is -3.33, rounded to -3; count and step are both
    // negated, giving 100, 70, 40, 10.
    long long count = Round64(double(hlMax - hlMin) / double(step));
    if (hlMax < hlMin) {
        count = -count;
        step = -step;
    }
    t.Ok = true;
    t.Zeilen.reserve(std::size_t(count + 1));
    for (long long i = 0; i <= count; ++i) {
        const long long h = hlMin + i * step;
        // With 0..100 mapped onto 0..255, faktor is 2.55 and height 60 gives 153.
        const int v = Round(double(h - hlMin) * faktor + double(tmMin));
        t.Zeilen.push_back(THoehenlinieWert{int(h), v});
    }
    return t;
}

QString HoehenlinienZeile(const THoehenlinieWert& zeile, const QString& maskenName) {
    return QString::number(zeile.Hoehe) + QStringLiteral(" m ") + QStringLiteral("\t\t") +
           QString::number(zeile.Wert) + QStringLiteral("\t\t") + maskenName;
}

THoehenlinienEingabe StartEingabe(const THoehenlinienEingabe& eingabe, const Bitmap32& depth) {
    if (eingabe.HLMin != eingabe.HLMax)
        return eingabe;
    int lowest = 255, highest = 0;
    for (int y = 0; y < depth.Height(); ++y) {
        const TColor32* row = depth.Row(y);
        for (int x = 0; x < depth.Width(); ++x) {
            // Only the red channel is read as depth.
            const int v = RedOf(row[x]);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
    }
    if (lowest >= highest) {
        lowest = 0;
        highest = 255;
    }
    THoehenlinienEingabe e = eingabe;
    e.HLMin = e.TMMin = lowest;
    e.HLMax = e.TMMax = highest;
    return e;
}
