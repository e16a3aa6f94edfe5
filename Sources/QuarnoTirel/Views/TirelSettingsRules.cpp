/*
 * Works out what the settings controls show and what they store, without keeping any state or
 * touching the store itself. The list functions read comma-separated text, change one entry and
 * return the whole new text for the caller to save.
 */
#include "QuarnoTirel/Views/TirelSettingsRules.h"

#include "QuarnoTirel/Visuals/TirelOverlayBackdrop.h"
#include "QuarnoTirelCore/TirelClocks.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <set>

namespace quarno::TirelSettingsRules {

double transparency(const QVariant& stored) { return TirelOverlayBackdrop::effectiveTransparency(stored); }

// The finite check comes first because clamp would pass NaN through. An infinite value gives 0.12,
// not 0.4, while 0.55 gives 0.4.
double transparencyToStore(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 0.4) : 0.12; }

QString transparencyPercent(double value) {
    const auto percent = static_cast<long long>(std::round(transparency(value) * 100));
    //: A whole percentage, such as "13%"
    return QCoreApplication::translate("quarno::TirelSettings", "%1%").arg(percent);
}

QString hiddenAfterToggle(const QString& hidden, TirelModule module, bool shown) {
    std::set<std::string> ids;
    // Skipping empty parts makes an empty setting an empty list instead of one blank id.
    for (const QString& id : hidden.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (fromRaw<TirelModule>(id.toStdString())) ids.insert(id.toStdString());
    }
    if (shown) {
        ids.erase(std::string(rawValue(module)));
    } else {
        // The set keeps one copy, so hiding a hidden module changes nothing.
        ids.insert(std::string(rawValue(module)));
    }
    QStringList joined;
    for (const std::string& id : ids) joined << QString::fromStdString(id);
    return joined.join(QLatin1Char(','));
}

QString orderAfterMove(const QString& order, int index, int step) {
    std::vector<TirelModule> modules = TirelModules::ordered(order);
    const int target = index + step;
    const int count = static_cast<int>(modules.size());
    // Index 0 with step −1 gives target −1: nothing is swapped and the ordered list is returned.
    if (index >= 0 && index < count && target >= 0 && target < count)
        std::swap(modules[static_cast<std::size_t>(index)], modules[static_cast<std::size_t>(target)]);
    QStringList joined;
    for (TirelModule module : modules) joined << QString::fromUtf8(rawValue(module));
    return joined.join(QLatin1Char(','));
}

QString zonesAfterToggle(const QString& zones, const QString& identifier, bool on) {
    std::vector<std::string> ids = TirelClocks::identifiers(zones.toStdString());
    // Removing first prevents duplicates, and turning on a zone already listed moves it to the
    // end.
    ids.erase(std::remove(ids.begin(), ids.end(), identifier.toStdString()), ids.end());
    if (on) ids.push_back(identifier.toStdString());
    QStringList joined;
    for (const std::string& id : ids) joined << QString::fromStdString(id);
    return joined.join(QLatin1Char(','));
}

} // namespace quarno::TirelSettingsRules
