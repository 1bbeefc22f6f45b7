#pragma once

#include "model/MesspunktTypes.h"

#include <QString>

// The three points of a plane.
enum TEbenenPunkt : int { ebp_A, ebp_B, ebp_C };
constexpr int EbenenPunktCount = 3;

// Where a plane point's depth comes from (always plus the point's offset).
enum TEbenenPunktValueSrc : int {
    eps_TMap, // the depth map under the point
    eps_Konst,
    eps_MP1,
    eps_MP2,
    eps_MP3,
    eps_MP4,
    eps_MP5,
    eps_MP6,
    eps_MP7,
    eps_MP8,
};

// Where the plane panel's copy-value button takes a constant from.
enum TEbenenAdjustPunktKonstQuelle : int {
    eapkq_Pkt_A,
    eapkq_Pkt_B,
    eapkq_Pkt_C,
    eapkq_MP1,
    eapkq_MP2,
    eapkq_MP3,
    eapkq_MP4,
    eapkq_MP5,
    eapkq_MP6,
    eapkq_MP7,
    eapkq_MP8,
};

// Plain, left-eye and right-eye drawing of plane outlines.
enum TPaintToStatus : int { ptst_Norm, ptst_L, ptst_R };

// Identifier texts (the persisted forms) and their exact, case-sensitive reverse; an unknown
// text gives eps_TMap and eapkq_MP1.
QString TEbenenPunktToText(TEbenenPunkt p);
QString TEbenenPunktValueSrcToText(TEbenenPunktValueSrc src);
TEbenenPunktValueSrc TextToTEbenenPunktValueSrc(const QString& text);
QString TEbenenAdjustPunktKonstQuelleToText(TEbenenAdjustPunktKonstQuelle q);
TEbenenAdjustPunktKonstQuelle TextToTEbenenAdjustPunktKonstQuelle(const QString& text);

// eps_MP1 .. eps_MP8 as tmp_MP1 .. tmp_MP8. Any other value is a programming error: throws
// std::logic_error "TEbenenPunktValueSrcToTMesspunkt: ungültige Typumwandlung!" followed by the
// value's identifier text. Test with IsValueSrcMesspunkt first.
TMessPunkt TEbenenPunktValueSrcToTMesspunkt(TEbenenPunktValueSrc src);
bool IsValueSrcMesspunkt(TEbenenPunktValueSrc src);
// Whether src is measurement point mp.
bool IsValueSrcMesspunkt(TEbenenPunktValueSrc src, TMessPunkt mp);
