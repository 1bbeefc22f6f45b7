#pragma once

#include <QString>

class Bitmap32;

#include <vector>

// Input of the contour-line table: a range of map heights (metres), the height step, and the
// range of depth-map values the heights are mapped onto, plus the mesh point spacing.
struct THoehenlinienEingabe {
    int HLMin = 0;
    int HLMax = 0;
    int HLStep = 10;
    int TMMin = 0;
    int TMMax = 255;
    int Distance = 10;
};

// One contour height and its depth-map value.
struct THoehenlinieWert {
    int Hoehe = 0;
    int Wert = 0;
};

// The computed table. Ok is false for equal heights or a zero step; Fehler then holds the
// message that replaces the table.
struct THoehenlinienTabelle {
    bool Ok = false;
    QString Fehler;
    std::vector<THoehenlinieWert> Zeilen;
    // The spacing actually used for the mesh (raised to at least 3).
    int Distance = 3;
};

// Maps the heights HLMin, HLMin + step, ... linearly onto TMMin .. TMMax: HLMin always gives
// TMMin and HLMax gives TMMax, whichever height is larger. The number of steps is the rounded
// (halves to even) range / step, so the last height may lie short of or beyond HLMax. When
// HLMax < HLMin the heights run downward. A negative step counts like its magnitude.
THoehenlinienTabelle BerechneHoehenlinienTabelle(const THoehenlinienEingabe& eingabe);

// The table line of one height: "h m", two tabs, the value, two tabs, the mask name.
QString HoehenlinienZeile(const THoehenlinieWert& zeile, const QString& maskenName);

// The input the window offers while its heights are equal (which the table refuses, as at the
// first start): heights and depth-map values both run from the depth map's lowest to its
// highest depth, so that the table works at once and a mask named after a depth gets that
// depth. A flat or empty depth map gives 0 to 255. Other input is kept as it is.
THoehenlinienEingabe StartEingabe(const THoehenlinienEingabe& eingabe, const Bitmap32& depth);
