#pragma once

#include <QJsonObject>
#include <QString>

namespace quarno {

// The description of the app and machine that goes with every usage message.
struct AppSignalContext {
    QString app;          // the bundle identifier
    QString release;      // short version "+" build number
    QString os;           // major.minor.patch
    QString architecture; // CPU architecture name
    QString memoryClass;  // physical-memory class

    // {"os", "architecture", "memory_class"}
    QJsonObject metadata() const;

    friend bool operator==(const AppSignalContext&, const AppSignalContext&) = default;
};

} // namespace quarno
