#pragma once

#ifndef Q_MOC_RUN
#include "QuarnoTirelCore/TirelAlertRule.h"
#endif

#include <QDateTime>
#include <QString>

#include <vector>

namespace quarno {

class SettingsStore;

// The alerts fired, newest first, as the Alerts tab lists them: the last `capacity`,
// kept in the settings store under `key`. What is read back is checked entry by entry;
// an entry that is not what this app writes is left out.
struct TirelAlertRecord {
    static constexpr int capacity = 100;
    static constexpr int longestText = 1000;
    static inline const QString key = QStringLiteral("tirelAlertRecord");

    struct Entry {
        QDateTime date; // UTC
        TirelAlertRule rule = TirelAlertRule::processCPU;
        QString summary;
        QString body;
        // How it reached the user: "notification", "tray" or "recorded".
        QString delivery;

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    static std::vector<Entry> read(const SettingsStore& settings);
    static void append(SettingsStore& settings, const Entry& entry);
};

} // namespace quarno
