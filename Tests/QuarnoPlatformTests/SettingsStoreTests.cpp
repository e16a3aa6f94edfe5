#include "QuarnoPlatform/SettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using quarno::SettingsStore;

namespace {

void writeFixture(SettingsStore& store) {
    store.setValue("flag", true);
    store.setValue("count", qlonglong(2));
    store.setValue("ratio", 2.5);
    store.setValue("text", QStringLiteral("true"));
    store.setValue("list", QStringList{"cpu", "memory"});
}

} // namespace

TEST(SettingsStore, StoredValuesWinOverRegisteredDefaultsAndRemoveRevealsThem) {
    QTemporaryDir dir;
    SettingsStore store(dir.filePath("settings.json"));
    store.registerDefaults({{"tirelInterval", 2.0}, {"appearance", "dark"}});
    EXPECT_EQ(store.value("appearance").toString(), "dark");
    EXPECT_FALSE(store.contains("appearance"));
    EXPECT_FALSE(store.storedValue("appearance").isValid());

    QSignalSpy spy(&store, &SettingsStore::changed);
    store.setValue("appearance", "light");
    EXPECT_EQ(store.value("appearance").toString(), "light");
    store.remove("appearance");
    EXPECT_EQ(store.value("appearance").toString(), "dark");
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), "appearance");
    EXPECT_FALSE(store.value("missing").isValid());
}

TEST(SettingsStore, TypedReadsFollowTheStoredType) {
    struct Case {
        QVariant stored;
        std::optional<bool> asBool;
        std::optional<double> asNumber;
        std::optional<QString> asString;
    } cases[] = {
        {true, true, std::nullopt, std::nullopt},
        {false, false, std::nullopt, std::nullopt},
        {qlonglong(1), true, 1.0, std::nullopt},
        {qlonglong(0), false, 0.0, std::nullopt},
        {qlonglong(2), std::nullopt, 2.0, std::nullopt},
        {1.0, true, 1.0, std::nullopt},
        {0.5, std::nullopt, 0.5, std::nullopt},
        {QStringLiteral("true"), std::nullopt, std::nullopt, QStringLiteral("true")},
        {QStringLiteral("1"), std::nullopt, std::nullopt, QStringLiteral("1")},
        {QString(100000, QChar('x')), std::nullopt, std::nullopt, QString(100000, QChar('x'))},
        {QStringList{"a"}, std::nullopt, std::nullopt, std::nullopt},
    };
    QTemporaryDir dir;
    SettingsStore store(dir.filePath("settings.json"));
    for (const auto& c : cases) {
        store.setValue("key", c.stored);
        EXPECT_EQ(store.boolValue("key"), c.asBool) << c.stored.toString().left(20).toStdString();
        EXPECT_EQ(store.numberValue("key"), c.asNumber) << c.stored.toString().left(20).toStdString();
        EXPECT_EQ(store.stringValue("key"), c.asString) << c.stored.toString().left(20).toStdString();
    }
}

TEST(SettingsStore, AMalformedFileReadsAsEmpty) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"appearance\": \"light\", broken");
    file.close();
    SettingsStore store(path);
    store.registerDefaults({{"appearance", "dark"}});
    EXPECT_EQ(store.value("appearance").toString(), "dark");
}

// Types must survive a restart: a second process reads what this one wrote.
TEST(SettingsStore, TypesSurviveANewProcess) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.json");
    {
        SettingsStore store(path);
        writeFixture(store);
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUARNO_SETTINGS_READER", path);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SettingsStoreReader.*"});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}

TEST(SettingsStoreReader, ReadsTheTypesAnotherProcessWrote) {
    const QString path = qEnvironmentVariable("QUARNO_SETTINGS_READER");
    if (path.isEmpty()) GTEST_SKIP() << "runs only as the child of TypesSurviveANewProcess";
    SettingsStore store(path);
    EXPECT_EQ(store.storedValue("flag").typeId(), QMetaType::Bool);
    EXPECT_EQ(store.boolValue("flag"), true);
    EXPECT_EQ(store.boolValue("count"), std::nullopt);
    EXPECT_EQ(store.numberValue("count"), 2.0);
    EXPECT_EQ(store.numberValue("ratio"), 2.5);
    EXPECT_EQ(store.boolValue("text"), std::nullopt);
    EXPECT_EQ(store.stringValue("text"), QStringLiteral("true"));
    EXPECT_EQ(store.value("list").toStringList(), (QStringList{"cpu", "memory"}));
}
