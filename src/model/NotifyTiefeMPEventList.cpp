#include "model/NotifyTiefeMPEventList.h"

// The one explicit instantiation behind the header's extern template for depth lists.
template class TEventListOf<TObject*, TMessPunkt, int>;
