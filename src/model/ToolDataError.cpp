/*
 * Keeps the error text as the standard message and as a QString.
 */
#include "model/ToolDataError.h"

EToolDataError::EToolDataError(const QString& text)
    : std::runtime_error(text.toStdString()), FText(text) {}
