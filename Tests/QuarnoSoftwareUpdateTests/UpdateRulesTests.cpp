/*
 * Checks the rules that decide which update data is accepted: base64 text, build numbers, feed
 * items, the configured feed and key, and the text that reaches the log. Nearly all tests are
 * tables of input and expected outcome, run through functions that need no network. The feed tests
 * start from one good item and change a single field, so a refusal can be traced to that field.
 */
#include "QuarnoPlatform/SoftwareUpdate/BuildNumber.h"
#include "QuarnoPlatform/SoftwareUpdate/StrictBase64.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateConfiguration.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateFeed.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace quarno {
namespace {

TEST(StrictBase64, AcceptsOnlyCanonicalStandardText) {
    // 32 bytes become 44 characters, the last of them one padding sign, so taking the first 43
    // removes just the padding.
    const QString key32 = QString::fromLatin1(QByteArray(32, '\x7f').toBase64());
    struct Case {
        QString text;
        // No value means that the text must be refused, which differs from 0, a successful
        // decoding to nothing.
        std::optional<int> decodedSize;
    } cases[] = {
        {key32, 32},
        {QStringLiteral("QUJD"), 3},
        {QStringLiteral("QUI="), 2},
        {QStringLiteral("QQ=="), 1},
        {key32.left(43), std::nullopt}, // padding left out
        {key32.left(20) + u'\n' + key32.mid(20), std::nullopt},
        {key32 + u'\n', std::nullopt},
        {QStringLiteral(" QUJD"), std::nullopt},
        {QStringLiteral("QU-D"), std::nullopt}, // URL-safe alphabet
        {QStringLiteral("QU_D"), std::nullopt},
        {QStringLiteral("Q=JD"), std::nullopt}, // padding in the middle
        {QStringLiteral("QQ==="), std::nullopt},
        {QStringLiteral("QR=="), std::nullopt}, // non-zero trailing bits
        {QStringLiteral(""), 0},
    };
    for (const Case& c : cases) {
        // In "QQ==" the second Q stands for 010000: two bits complete the byte and the other four
        // are zero. R is 010001, so "QR==" leaves 0001 over. A lenient decoder would give the same
        // byte for both.
        const auto decoded = decodeStrictBase64(c.text);
        EXPECT_EQ(decoded.has_value(), c.decodedSize.has_value()) << c.text.toStdString();
        // Reads the sizes only when both exist; a mismatch has already been reported above.
        if (decoded && c.decodedSize) {
            EXPECT_EQ(decoded->size(), *c.decodedSize) << c.text.toStdString();
        }
    }
}

// Parsing wants digits in every component, so a dot at either end or two in a row is refused, as
// are signs and blanks. Leading zeros are allowed.
TEST(BuildNumber, ParsesDigitsAndDotsOnly) {
    for (const char* good : {"1", "212", "1.4.10", "007", "0"})
        EXPECT_TRUE(BuildNumber::parse(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "1.", ".1", "1..2", "213b", "1.3-beta", " 1", "1\n", "-1", "1,2"})
        EXPECT_FALSE(BuildNumber::parse(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(BuildNumber::parse(QStringLiteral("\u0661\u0662"))); // Arabic-Indic digits
    // The longest accepted text has 64 characters; one more is refused even though it holds only
    // digits.
    EXPECT_TRUE(BuildNumber::parse(QString(64, u'9')));
    EXPECT_FALSE(BuildNumber::parse(QString(65, u'9')));
}

// Components are compared by value from left to right, and a missing one counts as zero. So "2"
// equals "2.0" but is below "2.0.1", and "2" is below "10" although it sorts after it as text.
TEST(BuildNumber, ComparesComponentsAsNumbersOfAnyLength) {
    struct Case {
        const char* a;
        const char* b;
        // Exactly -1, 0 or 1, since the test compares for equality and negates the value for the
        // swapped operands.
        int order;
    } cases[] = {
        {"2", "10", -1},
        {"10", "9", 1},
        {"1.10", "1.9", 1},
        {"2", "2.0", 0},
        {"2.0.1", "2", 1},
        {"007", "7", 0},
        {"99999999999999999999999", "99999999999999999999998", 1}, // beyond 64 bits
        {"1.2.3", "1.2.3", 0},
    };
    for (const Case& c : cases) {
        const auto a = *BuildNumber::parse(QString::fromLatin1(c.a));
        const auto b = *BuildNumber::parse(QString::fromLatin1(c.b));
        // Both directions are checked, so an order that favours one side shows up.
        EXPECT_EQ(BuildNumber::compare(a, b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(BuildNumber::compare(b, a), -c.order) << c.b << " vs " << c.a;
    }
}

// The accepted baseline. It has to stay valid in every field, or the refusal cases would pass for
// the wrong reason. The signature is the base64 of 64 bytes.
QJsonObject goodItem() {
    return QJsonObject{{"version", "5"},
                       {"shortVersion", "1.5"},
                       {"url", "https://example.org/app-5.tar.gz"},
                       {"length", 1234},
                       {"signature", QString::fromLatin1(QByteArray(64, 'x').toBase64())},
                       {"notes", "<b>Faster</b>"}};
}

// Wraps the items in the outer object a feed needs, with the array under "items".
QByteArray feedOf(const QJsonArray& items) { return QJsonDocument(QJsonObject{{"items", items}}).toJson(); }

TEST(UpdateFeed, KeepsValidItemsAndLeavesOutEveryOther) {
    struct Case {
        const char* name;
        const char* field;
        // An undefined value stands for a field that is absent and makes the loop remove it; other
        // values replace the good one.
        QJsonValue value;
    } refused[] = {
        {"plain http", "url", "http://example.org/app.tar.gz"},
        {"upper-case scheme", "url", "HTTPS://example.org/app.tar.gz"},
        {"no host", "url", "https:///app.tar.gz"},
        {"user info", "url", "https://user:pw@example.org/app.tar.gz"},
        {"link with a lone surrogate", "url", QString::fromUtf16(u"https://example.org/app\xD800.tar.gz")},
        {"link with a blank", "url", "https://example.org/my app.tar.gz"},
        {"link not in ASCII", "url", QString::fromUtf16(u"https://example.org/\u00E9.tar.gz")},
        {"link with a fragment", "url", "https://example.org/app.tar.gz##"},
        {"version with a blank", "version", "1 5"},
        {"version with letters", "version", "213b"},
        {"version not text", "version", 5},
        {"length missing", "length", QJsonValue::Undefined},
        {"length zero", "length", 0},
        {"length fractional", "length", 12.5},
        {"length over the cap", "length", 1e12},
        {"length as text", "length", "1234"},
        {"short signature", "signature", QString::fromLatin1(QByteArray(63, 'x').toBase64())},
        {"signature with line break", "signature",
         QString::fromLatin1(QByteArray(64, 'x').toBase64()).insert(10, u'\n')},
        {"notes not text", "notes", 3},
    };
    for (const Case& c : refused) {
        QJsonObject item = goodItem();
        if (c.value.isUndefined()) item.remove(QString::fromLatin1(c.field));
        else item.insert(QString::fromLatin1(c.field), c.value);
        // Collects the build numbers of items that were left out though their version could be
        // read.
        std::vector<BuildNumber> unusable;
        // The bad item comes first and a good one follows, so a count of one shows that parsing
        // went on after the refusal. The length cap here is 1073741824 bytes, which 1e12 exceeds.
        const auto items = UpdateFeed::parse(feedOf({item, goodItem()}), qint64(1) << 30, &unusable);
        ASSERT_TRUE(items) << c.name;
        EXPECT_EQ(items->size(), 1u) << c.name;
        // Left out, but still known as a version on offer when the version itself is sound.
        const bool versionSound = std::string_view(c.field) != "version";
        EXPECT_EQ(unusable.size(), versionSound ? 1u : 0u) << c.name;
    }
    // The untouched item alone, to see that its fields come through unchanged, markup in the notes
    // included.
    const auto items = UpdateFeed::parse(feedOf({goodItem()}), qint64(1) << 30);
    ASSERT_TRUE(items && items->size() == 1);
    EXPECT_EQ(items->front().versionString(), u"5");
    EXPECT_EQ(items->front().shortVersion, u"1.5");
    EXPECT_EQ(items->front().length, 1234);
    EXPECT_EQ(items->front().notes, u"<b>Faster</b>");
}

TEST(UpdateFeed, RefusesDocumentsThatAreNotAFeed) {
    // Each of these must give no list at all, unlike a feed with bad items, which still yields a
    // list of the others.
    for (const QByteArray& document : {QByteArray("[]"), QByteArray("{}"), QByteArray("{\"items\":{}}"),
                                       QByteArray("not json"), QByteArray(UpdateFeed::maximumFeedSize + 1, ' ')})
        EXPECT_FALSE(UpdateFeed::parse(document, 1000)) << document.left(20).toStdString();
}

TEST(UpdateFeed, NewestPicksTheHighestStrictlyNewerBuild) {
    // The items differ in nothing but the version, so only that can decide the choice.
    auto itemWith = [](const char* version) {
        QJsonObject item = goodItem();
        item.insert("version", version);
        return item;
    };
    const auto items =
        *UpdateFeed::parse(feedOf({itemWith("9"), itemWith("12"), itemWith("10"), itemWith("3")}), 1 << 20);
    const auto current = *BuildNumber::parse(QStringLiteral("9"));
    // From 9, 12, 10 and 3 with build 9 installed, 12 and 10 are newer and 12 wins. Naming 12 as
    // the version to pass over leaves 10. With 12 installed nothing is strictly newer, so there is
    // no result.
    EXPECT_EQ(UpdateFeed::newest(items, current)->versionString(), u"12");
    EXPECT_EQ(UpdateFeed::newest(items, current, QStringLiteral("12"))->versionString(), u"10");
    EXPECT_FALSE(UpdateFeed::newest(items, *BuildNumber::parse(QStringLiteral("12"))));
}

TEST(UpdateConfiguration, ValidatesTheFeedAndTheKeyAsWritten) {
    // A valid key is the base64 of exactly 32 bytes; the cases with 31 and 33 bytes sit on either
    // side of that.
    const QString key = QString::fromLatin1(QByteArray(32, 'k').toBase64());
    struct Case {
        const char* name;
        QJsonValue feed;
        QJsonValue key;
        bool valid;
    } cases[] = {
        {"valid", "https://updates.example.org/feed.json", key, true},
        {"feed over http", "http://updates.example.org/feed.json", key, false},
        {"feed scheme in capitals", "HTTPS://updates.example.org/feed.json", key, false},
        {"feed without host", "https:///feed.json", key, false},
        {"feed not text", 42, key, false},
        {"feed with a trailing line break", "https://updates.example.org/feed.json\n", key, false},
        {"feed missing", QJsonValue::Undefined, key, false},
        {"key of 31 bytes", "https://u.example.org/f", QString::fromLatin1(QByteArray(31, 'k').toBase64()), false},
        {"key of 33 bytes", "https://u.example.org/f", QString::fromLatin1(QByteArray(33, 'k').toBase64()), false},
        {"key with a line break", "https://u.example.org/f", QString(key).insert(20, u'\n'), false},
        {"key not text", "https://u.example.org/f", true, false},
    };
    for (const Case& c : cases) {
        QJsonObject keys;
        // A missing feed means that the entry is not there at all, which is not the same as an
        // entry of the wrong type.
        if (!c.feed.isUndefined()) keys.insert(BundleInfo::updateFeedKey, c.feed);
        keys.insert(BundleInfo::updatePublicKeyKey, c.key);
        // Both values must hold for a configuration to exist; one bad value leaves none. The text
        // is judged as written, so a trailing line break or a scheme in capitals is not tidied up
        // first.
        EXPECT_EQ(UpdateConfiguration::of(BundleInfo(keys, {})).has_value(), c.valid) << c.name;
    }
}

// In each link the part from "?" or "#" up to the next blank is dropped, and the text after it
// stays. A line break turns into a blank, also at the end, so "two\nlines\r" keeps a trailing one.
TEST(UpdateLog, CausesKeepOneLineAndNoQuery) {
    struct Case {
        const char* cause;
        const char* logged;
    } cases[] = {
        {"GET https://updates.example/feed.json?token=abc failed", "GET https://updates.example/feed.json failed"},
        {"https://h/p#frag and http://h/q?x=1&y=2", "https://h/p and http://h/q"},
        {"two\nlines\r", "two lines "},
        {"plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateLog::cleaned(QString::fromUtf8(c.cause)), QString::fromUtf8(c.logged)) << c.cause;
    // Longer causes are cut to 300 characters.
    EXPECT_EQ(UpdateLog::cleaned(QString(1000, u'x')).size(), 300);
}

} // namespace
} // namespace quarno
