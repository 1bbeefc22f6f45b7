#pragma once

#include "base/Bitmap32.h"
#include "base/UserDialogs.h"

#include <QString>

// Opening of a mono image and its depth map as one pair.
//
// Both files are decoded into fresh bitmaps first. A file that cannot be read is refused with a
// message and leaves mono and depth as they were. A pair whose sizes differ is refused with the
// size error; mono and depth are then emptied, as the view of such a pair must stay hidden.
// Returns true when mono and depth now hold the new pair.
bool LoadImagePair(const QString& monoFile, const QString& depthFile, Bitmap32& mono,
                   Bitmap32& depth, IUserDialogs& dialogs);
