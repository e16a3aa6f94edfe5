#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkProxy>
#include <QUrl>

namespace quarno {

// The proxy one request takes: what Qt's system lookup names for its address (the
// proxy environment variables with no_proxy, and the desktop's settings where Qt reads
// them). Only an HTTP proxy is used, through CONNECT; a SOCKS or other proxy is not
// bypassed but refused, so a request never leaves a way the user did not choose.
struct ProxyChoice {
    enum class Kind { direct, http, unsupported };
    Kind kind = Kind::direct;
    QByteArray address; // "http://host:port" for an HTTP proxy
    QByteArray user;
    QByteArray password;

    // The first entry that says how to go; entries Qt marks as the default mean direct.
    static ProxyChoice fromList(const QList<QNetworkProxy>& proxies);
    // Asks the system; may take a while (a PAC script, a network lookup), so it runs on a
    // worker thread.
    static ProxyChoice lookUp(const QUrl& url);

    friend bool operator==(const ProxyChoice&, const ProxyChoice&) = default;
};

} // namespace quarno
