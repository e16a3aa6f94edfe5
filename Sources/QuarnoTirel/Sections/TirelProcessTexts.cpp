#include "QuarnoTirel/Sections/TirelProcessTexts.h"

#include "QuarnoTirel/Sections/TirelSectionRules.h"

#include <QCoreApplication>
#include <QTextDocument>

#include <map>

namespace quarno::TirelProcessTexts {

namespace {

QString translated(const char* text) { return QCoreApplication::translate("TirelProcesses", text); }

} // namespace

QString help(const QString& name, std::int32_t pid, const std::optional<ProcessDescription>& description) {
    QString text = TirelSectionRules::processHelp(name.toStdString(), pid);
    if (!description) return text;
    text += QLatin1Char('\n') + translated("User: %1").arg(QString::fromStdString(description->userName));
    if (!description->commandLine.empty()) text += QLatin1Char('\n') + QString::fromStdString(description->commandLine);
    return text;
}

QString toolTip(const QString& plainHelp) { return Qt::convertFromPlainText(plainHelp, Qt::WhiteSpaceNormal); }

QString refusalReason(ProcessRefusal refusal) {
    switch (refusal) {
    case ProcessRefusal::none:
        return {};
    case ProcessRefusal::ended:
        return translated("This process has ended.");
    case ProcessRefusal::otherUser:
        return translated("Belongs to another user");
    case ProcessRefusal::self:
        return translated("This is quarno Tirel itself; quit it from its menu.");
    }
    return {};
}

QString failure(SignalOutcome outcome, const QString& name) {
    switch (outcome) {
    case SignalOutcome::sent:
        return {};
    case SignalOutcome::noSuchProcess:
        return translated("Could not end %1: No such process").arg(name);
    case SignalOutcome::notPermitted:
        return translated("Could not end %1: Operation not permitted").arg(name);
    case SignalOutcome::failed:
        return translated("Could not end %1: the system refused the signal").arg(name);
    }
    return {};
}

QString quitTitle(const QString& name) { return translated("Quit %1").arg(name); }

QString forceQuitTitle(const QString& name) { return translated("Force Quit %1").arg(name); }

std::set<std::int32_t> sharedNames(const std::vector<ProcessSample>& processes) {
    std::map<std::string, int> counts;
    for (const ProcessSample& p : processes) ++counts[p.name];
    std::set<std::int32_t> pids;
    for (const ProcessSample& p : processes)
        if (counts[p.name] > 1) pids.insert(p.id);
    return pids;
}

} // namespace quarno::TirelProcessTexts
