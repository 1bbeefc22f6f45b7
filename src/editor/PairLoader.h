#pragma once

#include "base/Bitmap32.h"
#include "base/UserDialogs.h"

#include <QString>

// Opening of a mono image and its depth map as one pair.
//
// Both files are decoded into fresh bitmaps first. Every refusal leaves mono and depth as they
// were: a file that cannot be read is refused with the reader's message, a pair whose sizes
// differ with the size error. Returns true when mono and depth now hold the new pair.
bool LoadImagePair(const QString& monoFile, const QString& depthFile, Bitmap32& mono,
                   Bitmap32& depth, IUserDialogs& dialogs);
