#pragma once

#include "base/FloatPoint.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

class TIniFile;

// The binary polygon block and its INI form, shared by every polygon list kept inside an INI
// section (a mask's outline under the stem "Data", the fill area of the mask-tool settings under
// "Bereich").
//
// Block, little-endian, no header or padding: int32 polygon count n; per polygon an int32 point
// count k and k points of two float32 (X, Y).
//
// INI form in one section: "Count" (polygons), stem + "_Points" (all points), stem + "_Size"
// (block bytes), written for information only; the block as upper-case hexadecimal text in
// pieces stem + "_0", stem + "_1", ... of at most PolygonPieceBytes bytes each. A block whose
// length is an exact multiple of the piece size ends with one further, empty piece.

constexpr int PolygonPieceBytes = 327680; // 0x50000 bytes, 655,360 hexadecimal characters

// The block of a polygon set; pointCount (optional) receives the number of points.
QByteArray PolygonsToBlock(const TArrayOfArrayOfFloatPoint& polys, qint64* pointCount = nullptr);

// Parses what the block holds. A negative count reads as 0; a polygon whose point count is
// negative or larger than the bytes left ends the parse (it and everything after it are left
// out), so no count can make it read past the end or reserve more than the block holds.
TArrayOfArrayOfFloatPoint PolygonsFromBlock(const QByteArray& block);

// Two upper-case hexadecimal digits per byte, no separators.
QString BytesToHex(const char* data, qsizetype size);
// Two characters per byte, either case, stopping at the first pair that is not hexadecimal; a
// last single character is ignored.
QByteArray HexToBytes(QStringView hex);

// Writes the polygon list under stem into section. The bare stem key is removed. An empty set
// writes no counts and no pieces. Pieces and counts a longer list left behind in the section are
// removed, so reading gives back exactly what was written.
void WritePolygonList(TIniFile& ini, const QString& section, const QString& stem,
                      const TArrayOfArrayOfFloatPoint& polys);

// Reads the polygon list under stem from section: concatenates the pieces stem + "_0", ... up to
// the first missing number, decodes and parses them. No pieces give an empty set.
TArrayOfArrayOfFloatPoint ReadPolygonList(const TIniFile& ini, const QString& section,
                                          const QString& stem);
