/*
 * Checks the text block with app and system details, built from bundle keys and from machine facts
 * that are given by hand, so the result does not depend on the computer running the test.
 */
#include "QuarnoUI/BetaSupportInformation.h"

#include "QuarnoTestSupport/QtPrinting.h"

#include "QuarnoPlatform/BundleInfo.h"

#include <gtest/gtest.h>

#include <QJsonObject>

namespace quarno {
namespace {

TEST(BetaSupportInformationTests, NamesAppVersionBuildSystemAndArchitecture) {
    const MachineFacts machine{QStringLiteral("Debian GNU/Linux"), QStringLiteral("12.0.0"), QStringLiteral("x86_64"),
                               8ull << 30};
    // In the second case the version is a JSON number and the build key is absent. Neither is
    // converted or left blank: both lines read "Unavailable".
    const std::pair<QJsonObject, QString> cases[] = {
        {{{BundleInfo::shortVersionKey, "1.4"}, {BundleInfo::versionKey, "212"}},
         QStringLiteral("App: quarno Tirel\nVersion: 1.4\nBuild: 212\nDebian GNU/Linux: 12.0.0\n"
                        "App architecture: x86_64")},
        {{{BundleInfo::shortVersionKey, 1.4}},
         QStringLiteral("App: quarno Tirel\nVersion: Unavailable\nBuild: Unavailable\nDebian GNU/Linux: 12.0.0\n"
                        "App architecture: x86_64")},
    };
    for (const auto& [keys, expected] : cases)
        EXPECT_EQ(BetaSupportInformation::text(QStringLiteral("quarno Tirel"), BundleInfo::fromJson(keys, QString()),
                                               machine),
                  expected);
}

} // namespace
} // namespace quarno
