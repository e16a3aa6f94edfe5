/*
 * Peels at most four layers, each a QDBusVariant or a QDBusArgument holding one, off a value; a
 * value with no such layer comes back unchanged, and deeper nesting is returned still wrapped.
 */
#include "QuarnoPlatform/Linux/PortalVariant.h"

#include <QDBusArgument>
#include <QDBusVariant>

namespace quarno {

QVariant unwrapPortalVariant(const QVariant& value) {
    QVariant current = value;
    for (int depth = 0; depth < 4; ++depth) {
        if (current.metaType() == QMetaType::fromType<QDBusVariant>()) {
            current = current.value<QDBusVariant>().variant();
        } else if (current.metaType() == QMetaType::fromType<QDBusArgument>()) {
            QDBusVariant inner;
            current.value<QDBusArgument>() >> inner;
            current = inner.variant();
        } else {
            break;
        }
    }
    return current;
}

} // namespace quarno
