#pragma once

#include <QDateTime>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace quarno {

// The app's user-defaults store: typed values in a JSON file (types survive a restart,
// unlike INI), registered defaults in memory that lose to stored values, and a change
// signal for every write made through any store of this process. A file that cannot be
// read is moved aside before a write would replace it. Main thread only.
class SettingsStore : public QObject {
    Q_OBJECT
public:
    // A store over the given JSON file; tests point it at a temporary folder.
    explicit SettingsStore(const QString& filePath, QObject* parent = nullptr);
    ~SettingsStore() override;

    // The app's own store in the XDG config folder, named after the bundle identifier.
    static SettingsStore& standard();

    // The stored value, else the registered default, else an invalid QVariant.
    QVariant value(const QString& key) const;
    // Only what is stored; registered defaults are not consulted.
    QVariant storedValue(const QString& key) const;
    bool contains(const QString& key) const;

    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);
    void registerDefaults(const QVariantMap& defaults);
    QVariant registeredDefault(const QString& key) const;

    // Typed reads of `value(key)`. A Boolean is a stored bool or a number equal to 0 or 1;
    // a number is an integer or a finite floating-point value (never a bool or a text);
    // a string is only a stored text. Anything else is absent.
    std::optional<bool> boolValue(const QString& key) const;
    std::optional<double> numberValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;

    // The same rules applied to a value read elsewhere.
    static std::optional<bool> readsAsBool(const QVariant& value);
    static std::optional<double> readsAsNumber(const QVariant& value);

    QString filePath() const;
    // Writes pending changes to disk now; every write already does this.
    void sync();

    // Where a file that could not be read goes: "<file>.unreadable-<UTC time>".
    static QString asideName(const QString& filePath, const QDateTime& when);

signals:
    void changed(const QString& key);

private:
    void keepUnreadableFile();

    std::unique_ptr<QSettings> settings_;
    QVariantMap defaults_;
};

} // namespace quarno
