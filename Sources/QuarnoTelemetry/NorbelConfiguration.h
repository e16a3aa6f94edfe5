#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace quarno {

// Where the usage service is and the bearer key to use; exists only in validated form.
class NorbelConfiguration {
public:
    // An absolute https URL (scheme exactly "https" as written) with a host and without
    // user, password, query or fragment, and a non-empty key free of control characters.
    static std::optional<NorbelConfiguration> make(const QString& endpoint, const QString& key);

    const QUrl& endpoint() const { return endpoint_; }
    const QString& key() const { return key_; }

    // The endpoint with `path` appended as a further path component.
    QUrl url(const QString& path) const;

private:
    NorbelConfiguration(QUrl endpoint, QString key) : endpoint_(std::move(endpoint)), key_(std::move(key)) {}

    QUrl endpoint_;
    QString key_;
};

} // namespace quarno
