#pragma once

#ifndef Q_MOC_RUN
#include "QuarnoTirelCore/TirelAlertRule.h"
#include "QuarnoTirelCore/TirelAlertSettings.h"
#endif

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace quarno {

class SettingsStore;

// The alert rules' stored settings: their keys, defaults and allowed ranges. A stored
// value of the wrong type or outside its range reads as the default, here and in the tab.
struct TirelAlertPreferences {
    struct Switch {
        TirelAlertRule rule;
        QString key;
        bool fallback;
        bool TirelAlertSettings::*field;
    };
    enum class Role { threshold, extra, duration };
    struct Number {
        TirelAlertRule rule;
        Role role;
        QString key;
        double fallback;
        double minimum;
        double maximum;
        // Writes the value (in the unit of the setting) into the rules' settings.
        std::function<void(TirelAlertSettings&, double)> apply;
    };
    struct Level {
        TirelAlertRule rule;
        QString key;
        QStringList choices; // the first is the default
        std::string TirelAlertSettings::*field;
    };

    static const std::vector<Switch>& switches();
    static const std::vector<Number>& numbers();
    static const std::vector<Level>& levels();

    static bool enabled(const SettingsStore& settings, const Switch& item);
    static double number(const SettingsStore& settings, const Number& item);
    static QString level(const SettingsStore& settings, const Level& item);

    static TirelAlertSettings read(const SettingsStore& settings);
};

} // namespace quarno
