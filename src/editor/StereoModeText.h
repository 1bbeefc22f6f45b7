#pragma once

#include "texts/TextBez.h"
#include "views/StereoMode.h"

// The message-table key of a stereo mode's name ("Anaglyphe Rot-Cyan (Dubois)" ...), as the
// preview's mode list and its caption show it.
TTextBez StereoModeTextKey(TStereoMode mode);
