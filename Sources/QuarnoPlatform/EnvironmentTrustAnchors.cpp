/*
 * Reads a PEM bundle named by the environment and installs it, with the system's authorities, in
 * the process-wide default TLS configuration.
 */
#include "QuarnoPlatform/EnvironmentTrustAnchors.h"

#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace quarno {

void adoptEnvironmentTrustAnchors() {
    constexpr qint64 maximumSize = 4 * 1024 * 1024;
    const QString path = qEnvironmentVariable("SSL_CERT_FILE");
    if (path.isEmpty()) return;
    QFile file(path);
    // The regular-file test comes before the open, which could block on a FIFO. A file of exactly
    // 4 MiB still passes.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() > maximumSize) return;
    const QList<QSslCertificate> authorities = QSslCertificate::fromData(file.read(maximumSize), QSsl::Pem);
    if (authorities.isEmpty()) return;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Naming certificates turns Qt's on-demand loading of the system's off: name those too.
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + authorities);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace quarno
