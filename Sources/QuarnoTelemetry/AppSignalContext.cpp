/*
 * Packs three of the context's fields into JSON; app and release are left out.
 */
#include "QuarnoTelemetry/AppSignalContext.h"

namespace quarno {

QJsonObject AppSignalContext::metadata() const {
    return QJsonObject{
        {QStringLiteral("os"), os},
        {QStringLiteral("architecture"), architecture},
        {QStringLiteral("memory_class"), memoryClass},
    };
}

} // namespace quarno
