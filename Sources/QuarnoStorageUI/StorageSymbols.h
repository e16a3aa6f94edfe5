#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quarno::StorageSymbols {

// The bundled icon of this name (the item symbols of StorageItemTexts and the
// explorer's own), drawn in one colour; a plain document for an unknown name.
QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 1.0);
QIcon icon(const QString& name, const QColor& color, int size = 16);
bool exists(const QString& name);

} // namespace quarno::StorageSymbols
