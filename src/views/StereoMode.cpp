/*
 * Translates stereo modes to and from two texts each: an identifier for persisted settings and a
 * command-line name. Both come from one table indexed by the enum value, so its rows must follow
 * the enum's order. Unknown identifiers read as stm_DuboisRedCyan, while an unknown command-line
 * name is reported as a failure.
 */
#include "views/StereoMode.h"

#include <QStringList>

#include <array>

namespace {

struct TModeNames {
    const char* Ident;
    const char* Cli;
};

constexpr std::array<TModeNames, kStereoModeCount> kNames = {{
    {"stm_DuboisRedCyan", "red-cyan"},
    {"stm_DuboisGreenMagenta", "green-magenta"},
    {"stm_DuboisAmberBlue", "amber-blue"},
    {"stm_GreyRedCyan", "grey-red-cyan"},
    {"stm_HalfColourRedCyan", "half-colour-red-cyan"},
    {"stm_SideBySide", "side-by-side"},
    {"stm_CrossEyed", "cross-eyed"},
    {"stm_Wiggle", "wiggle"},
    {"stm_LeftView", "left"},
    {"stm_RightView", "right"},
}};

// Out-of-range values take the names of stm_DuboisRedCyan, so printing never indexes past the
// table.
const TModeNames& NamesOf(TStereoMode mode) {
    return kNames[std::size_t(mode >= 0 && mode < kStereoModeCount ? mode : stm_DuboisRedCyan)];
}

} // namespace

QString StereoModeIdent(TStereoMode mode) {
    return QLatin1String(NamesOf(mode).Ident);
}

TStereoMode StereoModeFromIdent(const QString& ident) {
    // Identifier texts compare exactly, as every persisted enumeration of the system does.
    for (int i = 0; i < kStereoModeCount; ++i)
        if (ident == QLatin1String(kNames[std::size_t(i)].Ident))
            return TStereoMode(i);
    return stm_DuboisRedCyan;
}

QString StereoModeCliName(TStereoMode mode) {
    return QLatin1String(NamesOf(mode).Cli);
}

// On false, mode keeps the caller's value.
bool StereoModeFromCliName(const QString& name, TStereoMode& mode) {
    for (int i = 0; i < kStereoModeCount; ++i)
        if (name == QLatin1String(kNames[std::size_t(i)].Cli)) {
            mode = TStereoMode(i);
            return true;
        }
    return false;
}

// The names are listed in table order, separated by ", ".
QString StereoModeCliNames() {
    QStringList names;
    for (const TModeNames& n : kNames)
        names.append(QLatin1String(n.Cli));
    return names.join(QStringLiteral(", "));
}
