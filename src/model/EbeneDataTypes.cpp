/*
 * Translates the plane enums to and from their identifier texts through name tables indexed by
 * enumerator value, and maps measurement-point sources onto TMessPunkt by their distance from
 * eps_MP1.
 */
#include "model/EbeneDataTypes.h"

#include "model/EnumText.h"

#include <stdexcept>

namespace {
// Each table lists the names in enumerator order; a name at the wrong index would be written and
// read back as another value.
constexpr std::array<const char*, 3> PunktNames = {"ebp_A", "ebp_B", "ebp_C"};
constexpr std::array<const char*, 10> ValueSrcNames = {
    "eps_TMap", "eps_Konst", "eps_MP1", "eps_MP2", "eps_MP3",
    "eps_MP4",  "eps_MP5",   "eps_MP6", "eps_MP7", "eps_MP8"};
constexpr std::array<const char*, 11> KonstQuelleNames = {
    "eapkq_Pkt_A", "eapkq_Pkt_B", "eapkq_Pkt_C", "eapkq_MP1", "eapkq_MP2", "eapkq_MP3",
    "eapkq_MP4",   "eapkq_MP5",   "eapkq_MP6",   "eapkq_MP7", "eapkq_MP8"};
} // namespace

QString TEbenenPunktToText(TEbenenPunkt p) {
    return EnumToText(p, PunktNames);
}

QString TEbenenPunktValueSrcToText(TEbenenPunktValueSrc src) {
    return EnumToText(src, ValueSrcNames);
}

TEbenenPunktValueSrc TextToTEbenenPunktValueSrc(const QString& text) {
    return EnumFromText(text, ValueSrcNames, eps_TMap);
}

QString TEbenenAdjustPunktKonstQuelleToText(TEbenenAdjustPunktKonstQuelle q) {
    return EnumToText(q, KonstQuelleNames);
}

TEbenenAdjustPunktKonstQuelle TextToTEbenenAdjustPunktKonstQuelle(const QString& text) {
    return EnumFromText(text, KonstQuelleNames, eapkq_MP1);
}

bool IsValueSrcMesspunkt(TEbenenPunktValueSrc src) {
    // Relies on eps_MP1 .. eps_MP8 being contiguous in the enum.
    return src >= eps_MP1 && src <= eps_MP8;
}

bool IsValueSrcMesspunkt(TEbenenPunktValueSrc src, TMessPunkt mp) {
    return IsValueSrcMesspunkt(src) && int(src) - int(eps_MP1) == int(mp);
}

TMessPunkt TEbenenPunktValueSrcToTMesspunkt(TEbenenPunktValueSrc src) {
    if (!IsValueSrcMesspunkt(src))
        throw std::logic_error(
            (QStringLiteral("TEbenenPunktValueSrcToTMesspunkt: ungültige Typumwandlung!") +
             TEbenenPunktValueSrcToText(src))
                .toStdString());
    // Same arithmetic as the two-argument IsValueSrcMesspunkt. Example: eps_MP3 is 4, minus
    // eps_MP1 (2) gives 2, the third measurement point.
    return static_cast<TMessPunkt>(int(src) - int(eps_MP1));
}
