/*
 * Checks which endpoint and key pairs NorbelConfiguration accepts and how it joins a request path
 * to the endpoint. `make` returns an optional, so refusal shows as an empty value; an accepted
 * configuration gives back its key unchanged and builds URLs from its endpoint.
 */
#include "QuarnoTelemetry/NorbelConfiguration.h"

#include <gtest/gtest.h>

namespace quarno {
namespace {

TEST(NorbelConfigurationTests, AcceptsOnlyPlainHttpsEndpointsAndSafeKeys) {
    struct Case {
        const char* endpoint;
        const char* key;
        bool accepted;
    };
    // The scheme must be lower case, and a bare delimiter is enough for refusal: "@" with no user,
    // "?" with no query and "#" with no fragment all fail. Port 65536 is one above the highest
    // valid port. Control characters in the key are refused, which matters because the key is sent
    // inside a header line.
    const Case cases[] = {
        {"https://usage.example.com", "k", true},
        {"https://usage.example.com:8443/api/base", "secret-key", true},
        {"https://usage.example.com/", "k", true},
        {"http://usage.example.com", "k", false},
        {"HTTPS://usage.example.com", "k", false},
        {"Https://usage.example.com", "k", false},
        {"https://user@usage.example.com", "k", false},
        {"https://:pw@usage.example.com", "k", false},
        {"https://@usage.example.com", "k", false},
        {"https://usage.example.com/p?", "k", false},
        {"https://usage.example.com/p?a=1", "k", false},
        {"https://usage.example.com/p#", "k", false},
        {"https://usage.example.com/p#top", "k", false},
        {"https:///path", "k", false},
        {"https://usage.example.com:65536/", "k", false},
        {"https://usage.example.com/\n", "k", false},
        {"https://usage.example.com/a b", "k", false},
        {" https://usage.example.com", "k", false},
        {"usage.example.com", "k", false},
        {"", "k", false},
        {"https://usage.example.com", "", false},
        {"https://usage.example.com", "a\nb", false},
        {"https://usage.example.com", "a\rb", false},
        {"https://usage.example.com", "a\tb", false},
        {"https://usage.example.com", "a\x7f", false},
    };
    for (const auto& c : cases) {
        const auto configuration = NorbelConfiguration::make(QString::fromUtf8(c.endpoint), QString::fromUtf8(c.key));
        EXPECT_EQ(configuration.has_value(), c.accepted) << c.endpoint << " / " << c.key;
        if (configuration) {
            EXPECT_EQ(configuration->key(), QString::fromUtf8(c.key));
        }
    }
    // U+0085 is a control character outside ASCII, so a test limited to codes below 0x20 and 0x7F
    // would let it through.
    EXPECT_FALSE(NorbelConfiguration::make(QStringLiteral("https://h"), QStringLiteral("a\u0085b")));
}

TEST(NorbelConfigurationTests, AppendsThePathAsOneMoreComponent) {
    // A base with or without a final slash gives exactly one slash before "v1". The escape %20
    // must stay as it is and not become %2520 or a space.
    const std::pair<const char*, const char*> cases[] = {
        {"https://h.example", "https://h.example/v1/events"},
        {"https://h.example/", "https://h.example/v1/events"},
        {"https://h.example:8443/base", "https://h.example:8443/base/v1/events"},
        {"https://h.example/base/", "https://h.example/base/v1/events"},
        {"https://h.example/a%20b", "https://h.example/a%20b/v1/events"},
    };
    for (const auto& [endpoint, expected] : cases) {
        const auto configuration = NorbelConfiguration::make(QString::fromLatin1(endpoint), QStringLiteral("k"));
        // Stops the test on an empty optional, because the next statement dereferences it.
        ASSERT_TRUE(configuration) << endpoint;
        EXPECT_EQ(configuration->url(QStringLiteral("v1/events")).toString(QUrl::FullyEncoded),
                  QString::fromLatin1(expected));
    }
}

} // namespace
} // namespace quarno
