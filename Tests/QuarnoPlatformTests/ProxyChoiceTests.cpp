/*
 * Runs ProxyChoice::fromList over a table of proxy lists and compares the whole choice: kind,
 * address, user and password. Entries count in their order, and the first one that can be judged
 * settles the result even if a usable one follows.
 */
#include "QuarnoPlatform/ProxyChoice.h"

#include <gtest/gtest.h>

namespace quarno {
namespace {

using Kind = ProxyChoice::Kind;

TEST(ProxyChoice, TheFirstUsableEntryDecidesAndOnlyHttpProxiesAreUsed) {
    // The "@" and ":" in the password and the umlaut in the name would need escaping inside a URL.
    // They are expected back unchanged, in fields of their own.
    const QNetworkProxy http(QNetworkProxy::HttpProxy, QStringLiteral("proxy.example"), 3128, QStringLiteral("näme"),
                             QStringLiteral("p@ss:word"));
    const QNetworkProxy socks(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), 1080);
    const QNetworkProxy direct(QNetworkProxy::NoProxy);
    struct Case {
        const char* name;
        QList<QNetworkProxy> proxies;
        ProxyChoice expected;
    };
    const Case cases[] = {
        {"nothing named", {}, {}},
        {"direct first", {direct, http}, {}},
        {"the system's default", {QNetworkProxy(QNetworkProxy::DefaultProxy)}, {}},
        {"an HTTP proxy with credentials",
         {http, direct},
         {Kind::http, "http://proxy.example:3128", "näme", "p@ss:word"}},
        {"an IPv6 proxy without a port",
         {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("::1"))},
         {Kind::http, "http://[::1]:8080", {}, {}}},
        {"a name in Unicode",
         {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("prøxy.example"), 80)},
         {Kind::http, "http://xn--prxy-hra.example:80", {}, {}}},
        {"an HTTP entry without a host is skipped",
         {QNetworkProxy(QNetworkProxy::HttpProxy), http},
         {Kind::http, "http://proxy.example:3128", "näme", "p@ss:word"}},
        {"SOCKS is refused, not bypassed", {socks, direct}, {Kind::unsupported, {}, {}, {}}},
        {"a caching proxy cannot tunnel",
         {QNetworkProxy(QNetworkProxy::HttpCachingProxy, QStringLiteral("c"), 1)},
         {Kind::unsupported, {}, {}, {}}},
    };
    for (const auto& c : cases) {
        const ProxyChoice got = ProxyChoice::fromList(c.proxies);
        EXPECT_EQ(got.kind, c.expected.kind) << c.name;
        EXPECT_EQ(got.address, c.expected.address) << c.name;
        EXPECT_EQ(got.user, c.expected.user) << c.name;
        EXPECT_EQ(got.password, c.expected.password) << c.name;
    }
}

} // namespace
} // namespace quarno
