#include "QuarnoTirel/Views/TirelClockNames.h"

#include "QuarnoTirelCore/TirelClocks.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace quarno {

namespace {

// The preset zones' cities as their ids name them, for the catalogue.
[[maybe_unused]] const char* const cities[] = {
    QT_TRANSLATE_NOOP("TirelClockNames", "Los Angeles"), QT_TRANSLATE_NOOP("TirelClockNames", "New York"),
    QT_TRANSLATE_NOOP("TirelClockNames", "Sao Paulo"),   QT_TRANSLATE_NOOP("TirelClockNames", "London"),
    QT_TRANSLATE_NOOP("TirelClockNames", "Paris"),       QT_TRANSLATE_NOOP("TirelClockNames", "Dubai"),
    QT_TRANSLATE_NOOP("TirelClockNames", "Kolkata"),     QT_TRANSLATE_NOOP("TirelClockNames", "Singapore"),
    QT_TRANSLATE_NOOP("TirelClockNames", "Tokyo"),       QT_TRANSLATE_NOOP("TirelClockNames", "Sydney"),
};

} // namespace

QString TirelClockNames::city(const QString& identifier) {
    const std::string label = TirelClocks::label(identifier.toStdString());
    return tr(label.c_str());
}

QString TirelClockNames::zone(const QString& identifier) {
    const QTimeZone zone(identifier.toUtf8());
    if (!zone.isValid()) return identifier;
    //: A time zone's name as the locale calls it, then its id, such as "Japan Standard Time (Asia/Tokyo)"
    return tr("%1 (%2)").arg(zone.displayName(QDateTime::currentDateTime(), QTimeZone::LongName, QLocale()),
                             identifier);
}

} // namespace quarno
