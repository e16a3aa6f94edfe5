/*
 * Turns an alert into the words shown for it and into the place that explains it. summary() and
 * body() choose by rule and read the fields that matter for that rule; the alert's value is a
 * percentage for CPU and battery and a byte count for memory and disk. Process names pass through
 * processName() before they enter a sentence. The switches have no default case, so a compiler can
 * warn when a rule is added without its text.
 */
#include "QuarnoTirel/Shell/TirelAlertTexts.h"

#include "QuarnoUI/ByteCountFormatter.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace quarno {

namespace {

// Rounds to the nearest minute but never below one: 20 seconds give 1, 89 give 1 and 90 give 2.
int minutes(double seconds) { return std::max(1, static_cast<int>(std::lround(seconds / 60))); }

// Whole percents with the locale's digit grouping; a CPU value can pass 100, since 100 is one
// core.
QString percent(double value) { return QLocale().toString(static_cast<qlonglong>(std::llround(value))); }

// A negative amount becomes 0, because converting a negative double to an unsigned integer is
// undefined.
QString memory(double bytes) {
    return ByteCountFormatter::string(static_cast<std::uint64_t>(std::max(bytes, 0.0)),
                                      ByteCountFormatter::Style::binary);
}

QString disk(double bytes) {
    return ByteCountFormatter::string(static_cast<std::uint64_t>(std::max(bytes, 0.0)),
                                      ByteCountFormatter::Style::decimal);
}

} // namespace

QString TirelAlertTexts::processName(const std::string& name) {
    QString text = QString::fromUtf8(name);
    // Line breaks in a name would split a summary that is meant to be one sentence. They are
    // replaced instead of removed so that the words on both sides stay apart.
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    // Trimming comes after the replacement, so a name made of control characters alone ends up
    // empty and gets the substitute.
    text = text.trimmed();
    if (text.isEmpty()) text = tr("Unnamed process");
    // Cut by characters, never through a surrogate pair.
    const auto characters = text.toUcs4();
    // A name of 64 characters stays whole; one of 65 keeps its first 63 and gains the ellipsis,
    // which makes 64 again.
    if (characters.size() <= nameLength) return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), nameLength - 1) +
           QStringLiteral("…");
}

QString TirelAlertTexts::summary(const TirelAlert& alert) {
    const QString name = processName(alert.name);
    const int m = minutes(alert.seconds);
    switch (alert.rule) {
    case TirelAlertRule::processCPU:
        // tr() settles %n and its plural form first. Both texts then go in with a single arg()
        // call, so a process whose name contains "%2" doesn't have it replaced by the percentage.
        return tr("%1 has used %2 % CPU for %n minutes", nullptr, m).arg(name, percent(alert.value));
    case TirelAlertRule::memoryPressure:
        return alert.critical ? tr("Memory pressure has been critical for %n minutes", nullptr, m)
                              : tr("Memory has been under pressure for %n minutes", nullptr, m);
    case TirelAlertRule::startupDisk:
        return tr("The startup disk is almost full");
    case TirelAlertRule::thermal:
        return alert.critical ? tr("The computer has been critically hot for %n minutes", nullptr, m)
                              : tr("The computer has been running hot for %n minutes", nullptr, m);
    case TirelAlertRule::processMemory:
        // When the alert is about growth, the value is the amount gained in the period; otherwise
        // it is the amount in use, and no duration is given.
        if (alert.grew) return tr("%1 has grown by %2 in %n minutes", nullptr, m).arg(name, memory(alert.value));
        return tr("%1 is using %2 of memory").arg(name, memory(alert.value));
    case TirelAlertRule::battery:
        return tr("The battery is at %1 %").arg(percent(alert.value));
    }
    return {};
}

QString TirelAlertTexts::body(const TirelAlert& alert) {
    const QLocale locale;
    switch (alert.rule) {
    case TirelAlertRule::processCPU:
        return tr("Process %1. 100 % is one full core.").arg(QString::number(alert.pid));
    case TirelAlertRule::memoryPressure: {
        QStringList names;
        // Names the culprits in the order the alert lists them, each with its memory.
        for (const auto& culprit : alert.culprits)
            names << tr("%1 (%2)").arg(processName(culprit.name), memory(static_cast<double>(culprit.memory)));
        if (names.isEmpty()) return tr("No process stands out.");
        return tr("The largest processes: %1.").arg(locale.createSeparatedList(names));
    }
    case TirelAlertRule::startupDisk:
        // The value is the free space in bytes and the share is the same space in percent.
        return tr("%1 free (%2 %). The disk map shows what takes the space.")
            .arg(disk(alert.value), percent(alert.share.value_or(0)));
    case TirelAlertRule::thermal:
        // The empty check must come first, as front() on an empty list is undefined. The CPU
        // figure is optional too and is dereferenced only after this test.
        if (alert.culprits.empty() || !alert.culprits.front().cpu) return tr("No process stands out.");
        return tr("%1 uses the most CPU: %2 %.")
            .arg(processName(alert.culprits.front().name), percent(*alert.culprits.front().cpu));
    case TirelAlertRule::processMemory:
        return tr("Process %1.").arg(QString::number(alert.pid));
    case TirelAlertRule::battery:
        if (alert.minutesLeft)
            return tr("About %n minutes left. Connect the computer to power.", nullptr, *alert.minutesLeft);
        return tr("Connect the computer to power.");
    }
    return {};
}

// Picks the dashboard module that the notification's Show action opens. A thermal alert leads to
// the CPU module, in line with its body, which names the process using the most CPU.
TirelModule TirelAlertTexts::module(TirelAlertRule rule) {
    switch (rule) {
    case TirelAlertRule::processCPU:
    case TirelAlertRule::processMemory:
        return TirelModule::processes;
    case TirelAlertRule::memoryPressure:
        return TirelModule::memory;
    case TirelAlertRule::startupDisk:
        return TirelModule::disk;
    case TirelAlertRule::thermal:
        return TirelModule::cpu;
    case TirelAlertRule::battery:
        return TirelModule::battery;
    }
    return TirelModule::cpu;
}

// The key returned here comes back in TirelAlerts::invoked() when the user picks the action, so
// both places must use the same constant.
std::optional<std::pair<QString, QString>> TirelAlertTexts::action(TirelAlertRule rule) {
    if (rule == TirelAlertRule::startupDisk) return std::pair(openDiskMapAction, tr("Open Disk Map…"));
    return std::nullopt;
}

// Describes the rule in general, without figures from an alert, so it can be shown when none has
// fired.
QString TirelAlertTexts::ruleTitle(TirelAlertRule rule) {
    switch (rule) {
    case TirelAlertRule::processCPU:
        return tr("A process uses a lot of CPU");
    case TirelAlertRule::memoryPressure:
        return tr("Memory is under pressure");
    case TirelAlertRule::startupDisk:
        return tr("The startup disk is filling up");
    case TirelAlertRule::thermal:
        return tr("The computer runs hot");
    case TirelAlertRule::processMemory:
        return tr("A process uses or gains a lot of memory");
    case TirelAlertRule::battery:
        return tr("The battery runs low");
    }
    return {};
}

} // namespace quarno
