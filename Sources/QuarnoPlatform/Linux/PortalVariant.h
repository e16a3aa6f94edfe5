#pragma once

#include <QVariant>

namespace quarno {

// A settings-portal value without the D-Bus variants the portal nests it in.
QVariant unwrapPortalVariant(const QVariant& value);

} // namespace quarno
