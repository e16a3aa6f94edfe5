#pragma once

#ifndef Q_MOC_RUN
#include "QuarnoTirel/Shell/TirelModule.h"
#include "QuarnoTirelCore/TirelAlert.h"
#endif

#include <QCoreApplication>
#include <QString>

#include <optional>
#include <utility>

namespace quarno {

// What an alert says: a one-sentence summary, a body with the details, the dashboard
// module that shows the cause and the rule's own action. Process names are outside data:
// control characters become spaces and a long name is cut to `nameLength` characters.
class TirelAlertTexts {
    Q_DECLARE_TR_FUNCTIONS(TirelAlertTexts)
public:
    static constexpr int nameLength = 64;
    static inline const QString openDiskMapAction = QStringLiteral("open-disk-map");

    static QString summary(const TirelAlert& alert);
    static QString body(const TirelAlert& alert);
    static TirelModule module(TirelAlertRule rule);
    // The key and title of the rule's own action, where it has one.
    static std::optional<std::pair<QString, QString>> action(TirelAlertRule rule);
    static QString processName(const std::string& name);
    // The rule's title in the Alerts tab.
    static QString ruleTitle(TirelAlertRule rule);
};

} // namespace quarno
