#pragma once

#include <QCoreApplication>
#include <QString>

namespace quarno {

// Clock zones as the user reads them. The stored ids ("Asia/Tokyo") stay as they are.
class TirelClockNames {
    Q_DECLARE_TR_FUNCTIONS(TirelClockNames)
public:
    // The zone's city in the user's language ("Tokio" for Asia/Tokyo in German); outside the
    // presets, the city as the id names it.
    static QString city(const QString& identifier);
    // The locale's name of the zone as it is now (standard or daylight time), with its id.
    static QString zone(const QString& identifier);
};

} // namespace quarno
