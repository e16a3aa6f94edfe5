/*
 * Stores settings in a JSON file through a custom QSettings format, with registered defaults held
 * in memory behind it. Reads try the stored value first and then the defaults. A write first moves
 * an unreadable file out of the way, then changes QSettings, syncs to disk and emits changed. The
 * typed getters don't convert between kinds, so a stored value of the wrong type reads as nothing.
 */
#include "QuarnoPlatform/SettingsStore.h"

#include "QuarnoPlatform/BundleInfo.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStandardPaths>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>

namespace quarno {

namespace {

// 16 MiB, or 16777216 bytes. readJson and isUnreadable share this limit, so that both refuse the
// same files.
constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

// Blank content is valid and holds no settings; a top-level array or plain value is refused. With
// a null `map` the bytes are checked but not kept.
bool parseJson(const QByteArray& bytes, QSettings::SettingsMap* map) {
    if (bytes.trimmed().isEmpty()) return true;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
    if (!map) return true;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) map->insert(it.key(), it.value().toVariant());
    return true;
}

bool readJson(QIODevice& device, QSettings::SettingsMap& map) {
    if (device.size() > maximumFileSize) return false;
    return parseJson(device.readAll(), &map);
}

// What QSettings would fail to read (and so replace at its next write). A missing file is
// readable: there is nothing to lose.
bool isUnreadable(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    // lstat looks at a link itself, so a symbolic link counts as unreadable, like a folder or
    // device. So does a path that can't be examined for a reason other than being absent.
    if (::lstat(native.constData(), &info) != 0) return errno != ENOENT;
    if (!S_ISREG(info.st_mode)) return true;
    if (info.st_size > maximumFileSize) return true;
    // The path may have changed since lstat: O_NOFOLLOW refuses a link, and O_NONBLOCK keeps a
    // pipe from blocking the open.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return true;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return true;
    }
    // The one byte beyond the limit reveals a file that grew after its size was checked.
    const QByteArray bytes = file.read(maximumFileSize + 1);
    return bytes.size() > maximumFileSize || !parseJson(bytes, nullptr);
}

// On failure errno is left from the failing call, and keepUnreadableFile depends on it: EEXIST
// tells it that the target name is taken.
bool renameWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without RENAME_NOREPLACE: a hard link never replaces either (not for folders).
    if (::link(source.constData(), target.constData()) == 0) return ::unlink(source.constData()) == 0;
    return false;
}

// Keys stay flat: "a/b" becomes one top-level name, not a nested object, and reads back as the
// same key.
bool writeJson(QIODevice& device, const QSettings::SettingsMap& map) {
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it) object.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return device.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) >= 0;
}

QSettings::Format jsonFormat() {
    // Registered once, because registerFormat hands out a further format from Qt's small fixed
    // supply at each call.
    static const QSettings::Format format = QSettings::registerFormat("json", readJson, writeJson);
    return format;
}

} // namespace

SettingsStore::SettingsStore(const QString& filePath, QObject* parent)
    : QObject(parent), settings_(std::make_unique<QSettings>(filePath, jsonFormat())) {
    settings_->setFallbacksEnabled(false);
}

SettingsStore::~SettingsStore() = default;

// Deliberately not deleted, so the store can still be used while other static objects are
// destroyed. Nothing is lost by that, as setValue and remove sync at once.
SettingsStore& SettingsStore::standard() {
    static SettingsStore* store = [] {
        const QString identifier = BundleInfo::main().identifier().value_or(QStringLiteral("org.quarno.tirel"));
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/quarno";
        QDir().mkpath(folder);
        return new SettingsStore(folder + "/" + identifier + ".json");
    }();
    return *store;
}

// A stored value hides the default even when its type is wrong: with the text "yes" stored,
// boolValue gives nothing rather than the default.
QVariant SettingsStore::value(const QString& key) const {
    QVariant stored = settings_->value(key);
    if (stored.isValid()) return stored;
    return defaults_.value(key);
}

// Leaves the defaults out, so an invalid result means that nothing is stored.
QVariant SettingsStore::storedValue(const QString& key) const { return settings_->value(key); }

bool SettingsStore::contains(const QString& key) const { return settings_->contains(key); }

// UTC keeps the names in order of time across clock changes. They are exact to the second, so two
// moves within one second ask for the same name.
QString SettingsStore::asideName(const QString& filePath, const QDateTime& when) {
    return filePath + QStringLiteral(".unreadable-") + when.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// Must run before QSettings writes. After a successful move the path is free, and the next sync
// creates a new file there.
void SettingsStore::keepUnreadableFile() {
    const QString path = settings_->fileName();
    if (!isUnreadable(path)) return;
    const QString base = asideName(path, QDateTime::currentDateTimeUtc());
    for (int attempt = 1; attempt <= 100; ++attempt) {
        // The names tried are base, base-2, base-3 and so on up to base-100.
        const QString aside = attempt == 1 ? base : base + u'-' + QString::number(attempt);
        if (renameWithoutReplacing(path, aside)) {
            qWarning("Settings file %s could not be read; it was moved to %s and the app runs on defaults.",
                     qUtf8Printable(path), qUtf8Printable(aside));
            return;
        }
        // Another name helps only when this one was taken; any other error would come back, so the
        // loop ends and the warning reports it.
        if (errno != EEXIST) break;
    }
    qWarning("Settings file %s could not be read, nor moved aside: %s", qUtf8Printable(path), strerror(errno));
}

// Syncs before emitting, so that listeners run after the write was attempted. changed is emitted
// even if the value is the same as before.
void SettingsStore::setValue(const QString& key, const QVariant& value) {
    keepUnreadableFile();
    settings_->setValue(key, value);
    settings_->sync();
    emit changed(key);
}

// Afterwards value() gives the registered default again. QSettings also removes the keys below
// this one, so "a" takes "a/b" with it, while changed names just the key passed in.
void SettingsStore::remove(const QString& key) {
    keepUnreadableFile();
    settings_->remove(key);
    settings_->sync();
    emit changed(key);
}

// Merges into the earlier defaults, with the newer value winning for a repeated key. It writes
// nothing to the file and emits no signal.
void SettingsStore::registerDefaults(const QVariantMap& defaults) {
    for (auto it = defaults.begin(); it != defaults.end(); ++it) defaults_.insert(it.key(), it.value());
}

QVariant SettingsStore::registeredDefault(const QString& key) const { return defaults_.value(key); }

// JSON numbers may arrive as whole or floating values, so 1 and 1.0 both read as true and 0 and
// 0.0 as false. 2, 0.5 and the text "true" give nothing.
std::optional<bool> SettingsStore::readsAsBool(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const qlonglong n = value.toLongLong();
        if (n == 0 || n == 1) return n == 1;
        return std::nullopt;
    }
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (d == 0.0 || d == 1.0) return d == 1.0;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// A bool is not taken as a number, nor is text such as "5". Infinity and NaN are refused, so
// callers get finite values.
std::optional<double> SettingsStore::readsAsNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toDouble();
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (!std::isfinite(d)) return std::nullopt;
        return d;
    }
    default:
        return std::nullopt;
    }
}

std::optional<bool> SettingsStore::boolValue(const QString& key) const { return readsAsBool(value(key)); }

std::optional<double> SettingsStore::numberValue(const QString& key) const { return readsAsNumber(value(key)); }

std::optional<QString> SettingsStore::stringValue(const QString& key) const {
    const QVariant v = value(key);
    // Compares the exact type because toString() would also turn the number 5 into "5".
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    return v.toString();
}

QString SettingsStore::filePath() const { return settings_->fileName(); }

// Also takes in changes other programs made to the file, without emitting changed for them.
void SettingsStore::sync() { settings_->sync(); }

} // namespace quarno
