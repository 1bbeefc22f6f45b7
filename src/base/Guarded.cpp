#include "base/Guarded.h"

#include <exception>

bool RunGuarded(const std::function<void()>& body,
                const std::function<void(const QString& reason)>& onError) {
    QString reason;
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    } catch (...) {
        reason = QStringLiteral("unknown error");
    }
    // Outside the handler: a failure while reporting is the caller's, not a second exception
    // thrown from inside a catch block.
    if (onError)
        onError(reason);
    return false;
}
