#pragma once

#include <QString>

namespace quarno {

// The product's own names, shared by the shell and the views.
namespace TirelProduct {
inline const QString name = QStringLiteral("quarno Tirel");
inline const QString bundleIdentifier = QStringLiteral("org.quarno.tirel");
} // namespace TirelProduct

} // namespace quarno
