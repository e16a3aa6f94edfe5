/*
 * Checks the service's address and key once, in make, so that url and its callers can build
 * requests without checking either again.
 */
#include "QuarnoTelemetry/NorbelConfiguration.h"

#include "QuarnoPlatform/HttpSession.h"

namespace quarno {

std::optional<NorbelConfiguration> NorbelConfiguration::make(const QString& endpoint, const QString& key) {
    // QUrl lower-cases the scheme, so "HTTPS://" is refused on the text as written.
    if (!endpoint.startsWith(QLatin1StringView("https:"))) return std::nullopt;
    const QUrl url(endpoint, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.scheme() != QLatin1StringView("https")) return std::nullopt;
    if (url.host().isEmpty()) return std::nullopt;
    // The search for '@' also catches an empty user part, which leaves both user name and password
    // empty.
    if (!url.userName().isEmpty() || !url.password().isEmpty() || url.authority().contains(u'@')) return std::nullopt;
    if (url.hasQuery() || url.hasFragment()) return std::nullopt;
    // The key is sent inside the Authorization header.
    if (key.isEmpty() || !HttpSession::isSafeHeaderValue(key)) return std::nullopt;
    return NorbelConfiguration(url, key);
}

QUrl NorbelConfiguration::url(const QString& path) const {
    QUrl result = endpoint_;
    QString joined = endpoint_.path(QUrl::FullyEncoded);
    // An endpoint path of "/api" and one of "/api/" both give "/api/v1/events" for "v1/events".
    if (!joined.endsWith(u'/')) joined += u'/';
    joined += path;
    result.setPath(joined, QUrl::TolerantMode);
    return result;
}

} // namespace quarno
