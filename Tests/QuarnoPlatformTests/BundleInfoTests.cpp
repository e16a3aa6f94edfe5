/*
 * Checks BundleInfo, which reads a bundle's Info.json into typed lookups. Files are written to a
 * temporary folder and loaded from there, and a last check installs an object built in memory as
 * the process-wide main bundle. Files without a usable JSON object lead to an empty result, not an
 * error.
 */
#include "QuarnoPlatform/BundleInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using quarno::BundleInfo;

namespace {

void writeInfo(const QString& folder, const QByteArray& contents) {
    // The file object closes at the end of this function, so the contents are on disk before
    // load() reads them.
    QFile file(folder + "/Info.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

TEST(BundleInfo, ReadsKeysAndGivesStringsOnlyForJsonStrings) {
    QTemporaryDir dir;
    writeInfo(dir.path(), R"({"CFBundleIdentifier": "org.quarno.tirel", "CFBundleVersion": 12,
                              "QuarnoReviewLibrary": false, "QuarnoNorbelEndpoint": "https://example.invalid/"})");
    const BundleInfo info = BundleInfo::load(dir.path());
    EXPECT_EQ(info.identifier(), QStringLiteral("org.quarno.tirel"));
    EXPECT_EQ(info.string(BundleInfo::versionKey), std::nullopt); // a number, not text
    EXPECT_TRUE(info.value(BundleInfo::versionKey).isDouble());
    // contains() asks whether the key is present, not whether it is true: the value here is false.
    EXPECT_TRUE(info.contains(BundleInfo::reviewLibraryKey));
    EXPECT_TRUE(info.value("Nothing").isUndefined());
    EXPECT_EQ(info.keys().size(), 4);
    // load() reports the canonical path, which can differ from the given one when the temporary
    // folder is reached through a symbolic link.
    EXPECT_EQ(info.bundlePath(), QDir(dir.path()).canonicalPath());
}

TEST(BundleInfo, MissingOrMalformedFilesGiveNoKeys) {
    for (const QByteArray& contents :
         {QByteArray(), QByteArray("[1,2]"), QByteArray("{\"a\":"), QByteArray("not json")}) {
        QTemporaryDir dir;
        // A null array means that no file is written at all, which covers the missing file. The
        // others are valid JSON that is not an object, a truncated object, and plain text.
        if (!contents.isNull()) writeInfo(dir.path(), contents);
        const BundleInfo info = BundleInfo::load(dir.path());
        EXPECT_TRUE(info.keys().isEmpty()) << contents.toStdString();
        EXPECT_EQ(info.identifier(), std::nullopt);
    }
}

TEST(BundleInfo, MainCanBeReplacedInTests) {
    // The path is returned exactly as given, so this folder does not have to exist.
    BundleInfo::setMainForTesting(BundleInfo::fromJson({{"CFBundleIdentifier", "org.quarno.tirel.review"}}, "/opt/x"));
    EXPECT_EQ(BundleInfo::main().identifier(), QStringLiteral("org.quarno.tirel.review"));
    EXPECT_EQ(BundleInfo::main().bundlePath(), "/opt/x");
}
