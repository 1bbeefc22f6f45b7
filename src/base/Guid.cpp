/*
 * Makes identities: a braced upper-case UUID text, or a random int below 2147483647.
 */
#include "base/Guid.h"

#include <QRandomGenerator>
#include <QUuid>

QString NewGuidText() {
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return QString();
    return id.toString(QUuid::WithBraces).toUpper();
}

int RandomIdentityNumber() {
    return int(QRandomGenerator::global()->bounded(2147483647u));
}
