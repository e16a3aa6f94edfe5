/*
 * Composes the texts shown for a process: its help, why ending it is refused, why a signal failed
 * and the titles of the quit actions. The functions work from their arguments alone and keep no
 * state, and an empty reason or failure means there is nothing to report.
 */
#include "QuarnoTirel/Sections/TirelProcessTexts.h"

#include "QuarnoTirel/Sections/TirelSectionRules.h"

#include <QCoreApplication>
#include <QTextDocument>

namespace quarno::TirelProcessTexts {

// Without a description only the name and pid line remains. With one, the user takes the second
// line and the command line the third, which is left out when empty.
QString help(const QString& name, std::int32_t pid, const std::optional<ProcessDescription>& description) {
    QString text = TirelSectionRules::processHelp(name.toStdString(), pid);
    if (!description) return text;
    text +=
        QLatin1Char('\n') +
        QCoreApplication::translate("TirelProcesses", "User: %1").arg(QString::fromStdString(description->userName));
    if (!description->commandLine.empty()) text += QLatin1Char('\n') + QString::fromStdString(description->commandLine);
    return text;
}

// Escaping makes a command line holding "<b>" show those characters instead of turning the tooltip
// bold; WhiteSpaceNormal lets long lines wrap.
QString toolTip(const QString& plainHelp) { return Qt::convertFromPlainText(plainHelp, Qt::WhiteSpaceNormal); }

QString refusalReason(ProcessRefusal refusal) {
    switch (refusal) {
    case ProcessRefusal::none:
        return {};
    case ProcessRefusal::ended:
        return QCoreApplication::translate("TirelProcesses", "This process has ended.");
    case ProcessRefusal::otherUser:
        return QCoreApplication::translate("TirelProcesses", "Belongs to another user");
    case ProcessRefusal::self:
        return QCoreApplication::translate("TirelProcesses", "This is quarno Tirel itself; quit it from its menu.");
    }
    // Reached only by a value outside the listed cases, which then reads as no reason.
    return {};
}

QString failure(SignalOutcome outcome, const QString& name) {
    switch (outcome) {
    case SignalOutcome::sent:
        return {};
    case SignalOutcome::noSuchProcess:
        // The name goes in after the lookup, so the translation key stays the same for every
        // process.
        return QCoreApplication::translate("TirelProcesses", "Could not end %1: No such process").arg(name);
    case SignalOutcome::notPermitted:
        return QCoreApplication::translate("TirelProcesses", "Could not end %1: Operation not permitted").arg(name);
    case SignalOutcome::failed:
        return QCoreApplication::translate("TirelProcesses", "Could not end %1: the system refused the signal")
            .arg(name);
    }
    return {};
}

QString quitTitle(const QString& name) { return QCoreApplication::translate("TirelProcesses", "Quit %1").arg(name); }

QString forceQuitTitle(const QString& name) {
    return QCoreApplication::translate("TirelProcesses", "Force Quit %1").arg(name);
}

} // namespace quarno::TirelProcessTexts
