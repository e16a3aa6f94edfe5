#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

namespace quarno {

// The program's information keys (identifier, versions, service endpoints, update feed),
// read from the Info.json that the build installs beside the program.
class BundleInfo {
public:
    static inline const QString identifierKey = QStringLiteral("CFBundleIdentifier");
    static inline const QString nameKey = QStringLiteral("CFBundleName");
    static inline const QString displayNameKey = QStringLiteral("CFBundleDisplayName");
    static inline const QString shortVersionKey = QStringLiteral("CFBundleShortVersionString");
    static inline const QString versionKey = QStringLiteral("CFBundleVersion");
    static inline const QString norbelEndpointKey = QStringLiteral("QuarnoNorbelEndpoint");
    static inline const QString norbelKeyKey = QStringLiteral("QuarnoNorbelKey");
    static inline const QString reviewLibraryKey = QStringLiteral("QuarnoReviewLibrary");
    static inline const QString updateFeedKey = QStringLiteral("QuarnoUpdateFeedURL");
    static inline const QString updatePublicKeyKey = QStringLiteral("QuarnoUpdatePublicKey");
    // Present in copies that a package manager installs and updates (the Debian package).
    static inline const QString packageManagerKey = QStringLiteral("QuarnoPackageManager");

    BundleInfo() = default;
    BundleInfo(QJsonObject keys, QString bundlePath, QString executablePath = {});

    static BundleInfo fromJson(const QJsonObject& keys, const QString& bundlePath);
    // Reads `<folder>/Info.json`; a missing, oversized or malformed file gives no keys.
    static BundleInfo load(const QString& folder, const QString& executablePath = {});

    // The running program's information: Info.json beside the executable.
    static const BundleInfo& main();
    static void setMainForTesting(const BundleInfo& info);

    std::optional<QString> identifier() const { return string(identifierKey); }
    // Undefined when the key is missing.
    QJsonValue value(const QString& key) const { return keys_.value(key); }
    bool contains(const QString& key) const { return keys_.contains(key); }
    // The value only when it is a JSON string.
    std::optional<QString> string(const QString& key) const;
    QStringList keys() const { return keys_.keys(); }

    // The canonical folder the program is installed in, and the program itself.
    QString bundlePath() const { return bundlePath_; }
    QString executablePath() const { return executablePath_; }

private:
    QJsonObject keys_;
    QString bundlePath_;
    QString executablePath_;
};

} // namespace quarno
