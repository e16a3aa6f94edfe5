#pragma once

#include <QString>
#include <QWidget>

namespace quarno::TirelAccessibleText {

// Qt announces a change and builds the widget's accessible interface on every set, even of
// the same text: views that refresh with each sample set their texts only when they change.
inline void setName(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
}

inline void setDescription(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description) widget->setAccessibleDescription(description);
}

} // namespace quarno::TirelAccessibleText
