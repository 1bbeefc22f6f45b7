#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"
#include "base/Rect.h"
#include "views/StereoMode.h"

// The picture of a stereo mode, built from the left and right view of the depth shift over a
// changed area, as the preview shows it:
// - colour modes: the anaglyph of that mode (see Anaglyph.h);
// - stm_SideBySide: the left view at (x, y) and the right view at (W + x, y), W being the width
//   of the views; stm_CrossEyed the same with the views swapped. With halfWidth the picture is
//   W wide instead of 2W: the first view is squeezed into the first (W + 1) div 2 columns and the
//   second into the remaining W div 2, each picture column the rounded mean of the view columns
//   floor(X * W / P) up to floor((X + 1) * W / P) (exclusive; P the width of its half);
// - stm_LeftView and stm_RightView: that view. stm_Wiggle is shown as its two frames, the left
//   and the right view, and gives the left view here.
// As in the anaglyph, a picture pixel whose sources include a hole (alpha 0) keeps its value,
// so a picture kept between calls is only touched where both views are present.
//
// Threading: call from one thread at a time; the call blocks while the pool's workers build
// disjoint bands of rows. The views are only read.

// Columns a squeezed picture pixel reads beyond the view column it lies over: an area of views
// widened by this many columns on each side gives every picture pixel that the area touches.
constexpr int kStereoViewMargin = 2;

// The bounds of a mode's picture for views of the given size.
TRect StereoViewBounds(TStereoMode mode, bool halfWidth, int width, int height);

// Gives `picture` the mode's size (a bitmap of that size keeps its pixels) and rebuilds it where
// `area` of the views (clipped to both) determines it. Squeezed columns are rebuilt only when
// all their view columns lie inside the area. Returns the bounding box of the rebuilt picture
// pixels; when it is empty nothing was changed and no change notification is sent.
TRect ProcessStereoView(TStereoMode mode, bool halfWidth, const Bitmap32& left,
                        const Bitmap32& right, Bitmap32& picture, const TRect& area,
                        TBandPool& pool = TBandPool::Shared());
