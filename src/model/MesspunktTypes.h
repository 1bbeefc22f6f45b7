#pragma once

#include <QString>

// The eight measurement points.
enum TMessPunkt : int {
    tmp_MP1,
    tmp_MP2,
    tmp_MP3,
    tmp_MP4,
    tmp_MP5,
    tmp_MP6,
    tmp_MP7,
    tmp_MP8,
};

constexpr int MessPunktCount = 8;

// Identifier text ("tmp_MP1" ...), the persisted form.
QString TMessPunktToText(TMessPunkt mp);
// Exact, case-sensitive; an unknown text gives def.
TMessPunkt TextToTMessPunkt(const QString& text, TMessPunkt def = tmp_MP1);
