#include "QuarnoPlatform/DesktopCornerSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace quarno {

namespace {

constexpr std::int64_t desktopAction = 2;

DesktopCornerSettings::CornerAction taken() { return {desktopAction, 0}; }
DesktopCornerSettings::CornerAction freeCorner() { return {0, 0}; }

// GNOME's only corner is the top left one, switched by one setting.
std::optional<DesktopCornerSettings::CornerAction> readGnome(const QString& corner) {
    if (corner != QLatin1String("tl")) return freeCorner();
    QProcess process;
    process.start(QStringLiteral("gsettings"),
                  {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-hot-corners")});
    if (!process.waitForFinished(1000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(200);
        return std::nullopt;
    }
    const QString value = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (value == QLatin1String("true")) return taken();
    if (value == QLatin1String("false")) return freeCorner();
    return std::nullopt;
}

// KWin: a named action on the corner, or an effect or script whose border list holds
// it. Plasma opens its overview from the top left corner unless told otherwise.
std::optional<DesktopCornerSettings::CornerAction> readKWin(const QString& corner) {
    static const QMap<QString, std::pair<QString, int>> corners = {
        {QStringLiteral("tl"), {QStringLiteral("TopLeft"), 7}},
        {QStringLiteral("tr"), {QStringLiteral("TopRight"), 1}},
        {QStringLiteral("br"), {QStringLiteral("BottomRight"), 3}},
        {QStringLiteral("bl"), {QStringLiteral("BottomLeft"), 5}},
    };
    const auto [name, number] = corners.value(corner);
    const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                             .filePath(QStringLiteral("kwinrc"));
    if (!QFileInfo::exists(path)) return corner == QLatin1String("tl") ? taken() : freeCorner();
    QSettings kwin(path, QSettings::IniFormat);
    if (kwin.status() != QSettings::NoError) return std::nullopt;
    bool overviewConfigured = false;
    for (const QString& group : kwin.childGroups()) {
        if (!group.startsWith(QLatin1String("Effect-")) && !group.startsWith(QLatin1String("Script-"))) continue;
        const QVariant borders = kwin.value(group + QStringLiteral("/BorderActivate"));
        if (!borders.isValid()) continue;
        if (group == QLatin1String("Effect-overview")) overviewConfigured = true;
        const QStringList list = borders.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& entry : list)
            if (entry.trimmed().toInt() == number) return taken();
    }
    const QString action = kwin.value(QStringLiteral("ElectricBorders/") + name).toString();
    if (!action.isEmpty() && action.compare(QLatin1String("None"), Qt::CaseInsensitive) != 0) return taken();
    if (corner == QLatin1String("tl") && !overviewConfigured && action.isEmpty()) return taken();
    return freeCorner();
}

class LinuxDesktopCornerSettings final : public DesktopCornerSettings {
public:
    std::optional<CornerAction> read(const QString& corner) override {
        const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
        if (desktops.contains(QLatin1String("GNOME"), Qt::CaseInsensitive)) return readGnome(corner);
        if (desktops.contains(QLatin1String("KDE"), Qt::CaseInsensitive)) return readKWin(corner);
        return freeCorner();
    }
};

} // namespace

std::unique_ptr<DesktopCornerSettings> DesktopCornerSettings::createDefault() {
    return std::make_unique<LinuxDesktopCornerSettings>();
}

} // namespace quarno
