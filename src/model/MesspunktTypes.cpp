/*
 * Maps the eight point enumerators to and from their identifier texts through the shared EnumText
 * helpers.
 */
#include "model/MesspunktTypes.h"

#include "model/EnumText.h"

namespace {
constexpr std::array<const char*, MessPunktCount> MessPunktNames = {
    "tmp_MP1", "tmp_MP2", "tmp_MP3", "tmp_MP4", "tmp_MP5", "tmp_MP6", "tmp_MP7", "tmp_MP8"};
}

QString TMessPunktToText(TMessPunkt mp) {
    return EnumToText(mp, MessPunktNames);
}

TMessPunkt TextToTMessPunkt(const QString& text, TMessPunkt def) {
    return EnumFromText(text, MessPunktNames, def);
}
