/*
 * Debugging texts for boundary pixels: the enumerator's identifier name, an empty string for any
 * other value, and a one-line description of a TRandInfo.
 */
#include "masks/WizardTypes.h"

QString RandStatusName(TRandStatus status) {
    switch (status) {
    case rndst_None:
        return QStringLiteral("rndst_None");
    case rndst_Clean:
        return QStringLiteral("rndst_Clean");
    case rndst_Rand:
        return QStringLiteral("rndst_Rand");
    }
    return QString();
}

QString TRandInfo::ToString(const QString& name) const {
    return name + QStringLiteral(" (%1,%2)").arg(Point.X).arg(Point.Y) + QLatin1Char('\t') +
           QStringLiteral("  Status: ") + RandStatusName(Status);
}
