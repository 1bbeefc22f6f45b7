#pragma once

#include "model/MesspunktTypes.h"
#include "model/NotifyEventList.h"

// A depth notification of a measurement point: (sender, which point, the new depth).
using TNotifyTiefeMPChanged = TEvent<TObject*, TMessPunkt, int>;

// Listeners of measurement-point depths (panels, marker layers, the plane list); the same rules
// as TNotifyEventList.
class TNotifyTiefeMPEventList : public TEventListOf<TObject*, TMessPunkt, int> {};

extern template class TEventListOf<TObject*, TMessPunkt, int>;
