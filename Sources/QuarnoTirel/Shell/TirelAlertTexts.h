#pragma once

#ifndef Q_MOC_RUN
#include "QuarnoTirel/Shell/TirelModule.h"
#include "QuarnoTirelCore/TirelAlert.h"
#endif

#include <QString>

#include <optional>
#include <utility>

namespace quarno {

// What an alert says: a one-sentence summary, a body with the details, the dashboard
// module that shows the cause and the rule's own action. Process names are outside data:
// control characters become spaces and a long name is cut to `nameLength` characters.
namespace TirelAlertTexts {

inline constexpr int nameLength = 64;

QString summary(const TirelAlert& alert);
QString body(const TirelAlert& alert);
TirelModule module(TirelAlertRule rule);
// The key and title of the rule's own action, where it has one.
std::optional<std::pair<QString, QString>> action(TirelAlertRule rule);
QString processName(const std::string& name);
// The rule's title in the Alerts tab.
QString ruleTitle(TirelAlertRule rule);

inline const QString openDiskMapAction = QStringLiteral("open-disk-map");

} // namespace TirelAlertTexts

} // namespace quarno
