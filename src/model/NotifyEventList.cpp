#include "model/NotifyEventList.h"

// The single explicit instantiation matching the header's extern template declaration.
template class TEventListOf<TObject*>;
