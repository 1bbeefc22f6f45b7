#include "model/ModelContext.h"

// A function-local static, constructed on first call and shared process-wide.
TModelContext& ModelContext() {
    static TModelContext context;
    return context;
}
