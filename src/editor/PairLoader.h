#pragma once

#include "base/Bitmap32.h"
#include "base/UserDialogs.h"

#include <QString>

#include <functional>

// Opening of a mono image and its depth map as one pair.
//
// Both files are decoded into fresh bitmaps first. Every refusal leaves mono and depth as they
// were: a file that cannot be read is refused with the reader's message, a pair whose sizes
// differ with the size error. Returns true when mono and depth now hold the new pair.
//
// withDepth, when given, runs on the depth map's thread as soon as the depth map is read, while
// the mono picture (the larger work) still decodes: work that needs only the depth map is done
// there. It may only touch what the caller set aside for it; what it throws is passed on.
using TWithDepth = std::function<void(const Bitmap32& depth)>;
bool LoadImagePair(const QString& monoFile, const QString& depthFile, Bitmap32& mono,
                   Bitmap32& depth, IUserDialogs& dialogs, const TWithDepth& withDepth = {});
