/*
 * Loads the program's information keys from Info.json and keeps one copy for the running program.
 * Failures to read or parse give an object with paths but no keys, so callers meet missing keys
 * rather than errors.
 */
#include "QuarnoPlatform/BundleInfo.h"

#include "QuarnoPlatform/SoftwareUpdate/UpdateConfirmation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <optional>

namespace quarno {

namespace {

constexpr qint64 maximumInfoSize = 1024 * 1024;

std::optional<BundleInfo>& mainOverride() {
    static std::optional<BundleInfo> info;
    return info;
}

} // namespace

BundleInfo::BundleInfo(QJsonObject keys, QString bundlePath, QString executablePath)
    : keys_(std::move(keys)), bundlePath_(std::move(bundlePath)), executablePath_(std::move(executablePath)) {}

BundleInfo BundleInfo::fromJson(const QJsonObject& keys, const QString& bundlePath) {
    return BundleInfo(keys, bundlePath);
}

BundleInfo BundleInfo::load(const QString& folder, const QString& executablePath) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // The canonical path is empty for a folder that does not exist; the path is then kept as
    // given.
    const QString bundlePath = canonical.isEmpty() ? folder : canonical;
    QFile file(bundlePath + QStringLiteral("/Info.json"));
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumInfoSize)
        return BundleInfo({}, bundlePath, executablePath);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.read(maximumInfoSize), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return BundleInfo({}, bundlePath, executablePath);
    return BundleInfo(document.object(), bundlePath, executablePath);
}

const BundleInfo& BundleInfo::main() {
    // Checked on every call, so an override wins even after the real information was loaded.
    if (mainOverride()) return *mainOverride();
    static std::optional<BundleInfo> loaded;
    if (!loaded) {
        static const BundleInfo none;
        // The empty result is not stored in loaded, so a later call, made once the application
        // exists, still reads the file.
        if (!QCoreApplication::instance()) return none; // read once the application exists
        const QFileInfo executable(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
        const BundleInfo running = load(executable.path(), executable.filePath());
        // A trial runs from its staging folder and is moved in place once it is up.
        const QString installed = UpdateConfirmation::process().installFolder(running.bundlePath());
        // Only the paths change to the installed folder; the keys remain those read beside the
        // running executable.
        loaded = installed == running.bundlePath()
                     ? running
                     : BundleInfo(running.keys_, installed, installed + u'/' + executable.fileName());
    }
    return *loaded;
}

void BundleInfo::setMainForTesting(const BundleInfo& info) { mainOverride() = info; }

std::optional<QString> BundleInfo::string(const QString& key) const {
    const QJsonValue v = keys_.value(key);
    // A number or boolean gives nothing; it is not converted to text.
    if (!v.isString()) return std::nullopt;
    return v.toString();
}

} // namespace quarno
