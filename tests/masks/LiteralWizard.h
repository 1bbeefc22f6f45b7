#pragma once

#include "base/Bitmap32.h"
#include "base/FloatPoint.h"
#include "base/Rect.h"
#include "masks/WizardTypes.h"
#include "model/MaskSettings.h"

#include <string>
#include <vector>

class TWizard;

// The wand and the same-colour selection written down step by step, as slowly as it reads: a
// 32-bit status grid in the cell colours, a first-in-first-out queue of points, every neighbour
// of every processed pixel tested, boundary classes and outline rules one by one. The tests hold
// the fast wizard's outlines and boundary list to this one, byte for byte, with the boundary
// list put into row order before the classes and outlines (the fast wizard's order); in the
// order the fills found it, each outline starts where the breadth-first fill met its loop.
struct TLiteralWizardResult {
    TArrayOfArrayOfFloatPoint Outlines;
    std::vector<TRandInfo> Rand;
};

enum class TBoundaryOrder { Found, Rows };

// The wand's seed is the image pixel nearest to the start point.
TLiteralWizardResult LiteralWand(const Bitmap32& src, TFloatPoint start, TWizardFillMode mode,
                                 int tolerance, TBoundaryOrder order = TBoundaryOrder::Rows);
TLiteralWizardResult LiteralSameColour(const Bitmap32& src, TColor32 startColor,
                                       TWizardFillMode mode, int tolerance, const TRect& scanRect,
                                       const TArrayOfFloatPoint* searchArea = nullptr,
                                       TBoundaryOrder order = TBoundaryOrder::Rows);

// The fast wizard's last result against the step-by-step one: the same outlines in the same
// order, each starting at the same vertex, and the same boundary list with the same classes.
// Fatal failures name `what`.
void ExpectSameAsLiteral(const TWizard& fast, const TLiteralWizardResult& literal,
                         const std::string& what);
