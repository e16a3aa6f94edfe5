/*
 * Reduces the proxy list Qt finds for a URL to one decision: direct, through an HTTP proxy, or
 * unsupported. The first entry that settles the matter wins, and an HTTP entry without a host is
 * skipped.
 */
#include "QuarnoPlatform/ProxyChoice.h"

#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>

namespace quarno {

ProxyChoice ProxyChoice::fromList(const QList<QNetworkProxy>& proxies) {
    for (const QNetworkProxy& proxy : proxies) {
        switch (proxy.type()) {
        case QNetworkProxy::NoProxy:
        case QNetworkProxy::DefaultProxy:
            return {};
        case QNetworkProxy::HttpProxy: {
            if (proxy.hostName().isEmpty()) continue;
            QByteArray host = QUrl::toAce(proxy.hostName());
            if (host.isEmpty()) host = proxy.hostName().toLatin1();
            if (QHostAddress(proxy.hostName()).protocol() == QAbstractSocket::IPv6Protocol) host = '[' + host + ']';
            const quint16 port = proxy.port() > 0 ? proxy.port() : 8080;
            return {Kind::http, "http://" + host + ':' + QByteArray::number(port), proxy.user().toUtf8(),
                    proxy.password().toUtf8()};
        }
        case QNetworkProxy::Socks5Proxy:
        case QNetworkProxy::HttpCachingProxy:
        case QNetworkProxy::FtpCachingProxy:
            return {Kind::unsupported, {}, {}, {}};
        }
    }
    // Reached with an empty list or when no entry had a usable host; the result is direct.
    return {};
}

ProxyChoice ProxyChoice::lookUp(const QUrl& url) {
    return fromList(QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url)));
}

} // namespace quarno
