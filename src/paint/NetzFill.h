#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"
#include "base/FloatPoint.h"
#include "base/Rect.h"

class TNetzData;

// Adds the sample points of one mask's outline polygons to the mesh, each carrying depth `tag`:
// every polygon's first vertex, points every maxDistance pixels along edges of at least that
// length (not along edges lying on the image border of width x height), and vertices where the
// length walked since the last point reaches maxDistance. A spacing below 1 counts as 1.
void ErstelleNetzDataAusPolygonen(TNetzData& netz, const TArrayOfArrayOfFloatPoint& polys, int tag,
                                  int width, int height, float maxDistance);

// Writes the mesh's interpolated depths into the depth map: every pixel (x, y) that tests inside
// a triangle gets the triangle plane's depth at (x, y), rounded, low 8 bits, as opaque grey;
// pixels whose mask-raster cover is 255 are skipped when maskeAktiv. Where triangles share
// pixels (their common edge) the later triangle in the mesh's order wins. The rows of the
// changed area are split among the pool's workers (count div N each, the last takes the rest),
// each going through the triangles in order, so the bytes do not depend on the worker count.
//
// bereich is united with the area that may have changed (each triangle's bounding pixels) and
// the depth map's change notification is sent for it.
//
// Threading: called on the user-interface thread, blocks until all workers are done. Workers
// write disjoint rows and only read the mesh and the mask raster.
void ProcessNetz(Bitmap32& bitmapT, const Bitmap32& bitmapM, const TNetzData& netzData,
                 bool maskeAktiv, TRect& bereich, TBandPool& pool = TBandPool::Shared());
