#include "QuarnoPlatform/SettingsStore.h"

#include "QuarnoPlatform/BundleInfo.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStandardPaths>

#include <cmath>

namespace quarno {

namespace {

constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

bool readJson(QIODevice& device, QSettings::SettingsMap& map) {
    if (device.size() > maximumFileSize) return false;
    const QByteArray bytes = device.readAll();
    if (bytes.trimmed().isEmpty()) return true;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) map.insert(it.key(), it.value().toVariant());
    return true;
}

bool writeJson(QIODevice& device, const QSettings::SettingsMap& map) {
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it) object.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return device.write(QJsonDocument(object).toJson(QJsonDocument::Indented)) >= 0;
}

QSettings::Format jsonFormat() {
    static const QSettings::Format format = QSettings::registerFormat("json", readJson, writeJson);
    return format;
}

} // namespace

SettingsStore::SettingsStore(const QString& filePath, QObject* parent)
    : QObject(parent), settings_(std::make_unique<QSettings>(filePath, jsonFormat())) {
    settings_->setFallbacksEnabled(false);
}

SettingsStore::~SettingsStore() = default;

SettingsStore& SettingsStore::standard() {
    static SettingsStore* store = [] {
        const QString identifier = BundleInfo::main().identifier().value_or(QStringLiteral("org.quarno.tirel"));
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/quarno";
        QDir().mkpath(folder);
        return new SettingsStore(folder + "/" + identifier + ".json");
    }();
    return *store;
}

QVariant SettingsStore::value(const QString& key) const {
    QVariant stored = settings_->value(key);
    if (stored.isValid()) return stored;
    return defaults_.value(key);
}

QVariant SettingsStore::storedValue(const QString& key) const { return settings_->value(key); }

bool SettingsStore::contains(const QString& key) const { return settings_->contains(key); }

void SettingsStore::setValue(const QString& key, const QVariant& value) {
    settings_->setValue(key, value);
    settings_->sync();
    emit changed(key);
}

void SettingsStore::remove(const QString& key) {
    settings_->remove(key);
    settings_->sync();
    emit changed(key);
}

void SettingsStore::registerDefaults(const QVariantMap& defaults) {
    for (auto it = defaults.begin(); it != defaults.end(); ++it) defaults_.insert(it.key(), it.value());
}

QVariant SettingsStore::registeredDefault(const QString& key) const { return defaults_.value(key); }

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
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    return v.toString();
}

QString SettingsStore::filePath() const { return settings_->fileName(); }

void SettingsStore::sync() { settings_->sync(); }

} // namespace quarno
