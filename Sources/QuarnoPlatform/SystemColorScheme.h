#pragma once

#include "QuarnoPlatform/ColorScheme.h"

#include <QObject>

#include <optional>

namespace quarno {

// The desktop's own light/dark preference, where the desktop states one.
class SystemColorScheme : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SystemColorScheme() override = default;

    // None when the desktop states no preference or cannot be asked.
    virtual std::optional<ColorScheme> preferred() const = 0;

signals:
    void changed();
};

} // namespace quarno
