/*
 * Exercises SettingsStore on files in temporary folders: stored values over defaults, strict typed
 * reads, types that survive a restart, and files that cannot be read being moved aside before the
 * first write. The cases with unreadable files share one helper, which plays the start, the writes
 * and a fresh read. Two tests run this same program again as a child, picked by a gtest filter and
 * an environment variable: one needs a new process to read the file, the other has to give up root
 * for good. In a normal run the tests meant for the child skip themselves.
 */
#include "QuarnoPlatform/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>

using quarno::SettingsStore;

namespace {

// Values that are easily confused once types are lost: the number 2 beside a bool, and the text
// "true". SettingsStoreReader expects exactly these, so change both together.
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
    // Defaults show through value() only; contains() and storedValue() speak of what has been
    // stored.
    EXPECT_FALSE(store.contains("appearance"));
    EXPECT_FALSE(store.storedValue("appearance").isValid());

    QSignalSpy spy(&store, &SettingsStore::changed);
    store.setValue("appearance", "light");
    EXPECT_EQ(store.value("appearance").toString(), "light");
    store.remove("appearance");
    EXPECT_EQ(store.value("appearance").toString(), "dark");
    // One signal for the set and one for the remove, since removing changes the visible value back
    // to the default.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), "appearance");
    EXPECT_FALSE(store.value("missing").isValid());
}

TEST(SettingsStore, TypedReadsFollowTheStoredType) {
    // One expected answer for each typed read; nullopt means that read rejects the stored type.
    // The number 2 reads as 2.0 but not as a bool, as among the numbers here only 0 and 1 do. The
    // text "1" stays text and is neither.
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
        // The same key is overwritten each time, so nothing of the previous case's type may
        // linger.
        store.setValue("key", c.stored);
        // Shortened because one case stores 100000 characters, which would flood the failure
        // message.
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
    // The first pair is complete before the text breaks off into nonsense. It must not be
    // salvaged: the default has to win over "light".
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
        // The block destroys the store before the child starts, so the file alone carries the
        // values over.
        SettingsStore store(path);
        writeFixture(store);
    }
    QProcess child;
    // Starts from the current environment because setProcessEnvironment replaces the child's whole
    // set of variables.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUARNO_SETTINGS_READER", path);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SettingsStoreReader.*"});
    ASSERT_TRUE(child.waitForFinished(60000));
    // gtest exits with non-zero when a check fails; the child's output is shown so that its
    // failure can be read here.
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}

TEST(SettingsStoreReader, ReadsTheTypesAnotherProcessWrote) {
    const QString path = qEnvironmentVariable("QUARNO_SETTINGS_READER");
    if (path.isEmpty()) GTEST_SKIP() << "runs only as the child of TypesSurviveANewProcess";
    SettingsStore store(path);
    EXPECT_EQ(store.storedValue("flag").typeId(), QMetaType::Bool);
    EXPECT_EQ(store.boolValue("flag"), true);
    // A stored 2 must come back as a number and not as a truth value, even after the trip through
    // the file.
    EXPECT_EQ(store.boolValue("count"), std::nullopt);
    EXPECT_EQ(store.numberValue("count"), 2.0);
    EXPECT_EQ(store.numberValue("ratio"), 2.5);
    EXPECT_EQ(store.boolValue("text"), std::nullopt);
    EXPECT_EQ(store.stringValue("text"), QStringLiteral("true"));
    EXPECT_EQ(store.value("list").toStringList(), (QStringList{"cpu", "memory"}));
}

namespace {

// Filled by the handler below. Qt takes a plain function pointer there, which cannot capture, so
// the list lives outside it and must be cleared before each use.
QStringList messages;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message) { messages << message; }

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Covers folders as well as files, because a folder standing in the file's place is moved aside
// too.
QStringList asideFiles(const QDir& dir) {
    return dir.entryList({QStringLiteral("settings.json.unreadable-*")}, QDir::AllEntries | QDir::Hidden);
}

// An unreadable file in `dir`: the store starts on defaults, the first write moves the file
// aside (bytes intact) with one log line, and the new file is valid.
void expectKeptAsideOnFirstWrite(const QDir& dir, const QByteArray& original, const char* name) {
    const QString path = dir.filePath("settings.json");
    messages.clear();
    // Installed only around the store's life, so no other messages are counted. The checks in
    // between are all EXPECT: a fatal one would return and leave the recorder in place.
    const auto previous = qInstallMessageHandler(recordMessage);
    {
        SettingsStore store(path);
        store.registerDefaults({{"appearance", "dark"}});
        EXPECT_EQ(store.value("appearance").toString(), "dark") << name;
        EXPECT_TRUE(asideFiles(dir).isEmpty()) << name << ": nothing moves before a write";
        store.setValue("appearance", "light");
        // The second write must neither move anything again nor log again, which is why exactly
        // one file and one message are expected below.
        store.setValue("tirelInterval", 5.0);
    }
    qInstallMessageHandler(previous);
    const QStringList aside = asideFiles(dir);
    ASSERT_EQ(aside.size(), 1) << name;
    EXPECT_TRUE(aside[0].contains(QRegularExpression("unreadable-\\d{8}T\\d{6}Z$"))) << aside[0].toStdString();
    // Callers pass a null array when there are no bytes to compare: for a folder, or a file this
    // process may not read.
    if (!original.isNull()) {
        EXPECT_EQ(readAll(dir.filePath(aside[0])), original) << name;
    }
    ASSERT_EQ(messages.size(), 1) << name << ": " << messages.join(" | ").toStdString();
    // The log line has to name the new file, so that its owner can find the old settings.
    EXPECT_TRUE(messages[0].contains(aside[0])) << messages[0].toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(readAll(path)).isObject()) << name;
    SettingsStore reread(path);
    EXPECT_EQ(reread.value("appearance").toString(), "light") << name;
}

// Returns nothing because gtest's ASSERT checks need a void function. A failure ends only this
// helper, not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(SettingsStore, AFileThatCannotBeReadIsKeptAsideBeforeTheFirstWrite) {
    QByteArray noise;
    // Noise that is the same on each run: 13, 252, 235 and so on. The step is odd, so 256 values
    // in a row hit each byte once, zero and bytes that are not valid UTF-8 included.
    for (int i = 0; i < 512; ++i) noise += static_cast<char>((i * 7919 + 13) % 256);
    const std::pair<const char*, QByteArray> cases[] = {
        {"truncated", R"({"appearance": "light", "tirelInterv)"},
        {"random bytes", noise},
        {"a list, not an object", R"(["appearance", "light"])"},
    };
    for (const auto& [name, bytes] : cases) {
        // A fresh folder for each case, since the helper expects no earlier file aside.
        QTemporaryDir dir;
        writeFile(dir.filePath("settings.json"), bytes);
        expectKeptAsideOnFirstWrite(QDir(dir.path()), bytes, name);
    }

    QTemporaryDir dir;
    // Makes settings.json itself a folder with something in it, so it can neither be opened as a
    // file nor simply be replaced.
    ASSERT_TRUE(QDir(dir.path()).mkpath("settings.json/inside"));
    expectKeptAsideOnFirstWrite(QDir(dir.path()), QByteArray(), "a folder");
    const QStringList aside = asideFiles(QDir(dir.path()));
    // Checked again although the helper did so: its fatal check ends only the helper, and aside[0]
    // below needs an entry.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(QFileInfo(dir.filePath(aside[0] + "/inside")).isDir()) << "the folder moves whole";
}

TEST(SettingsStore, EmptyFilesAndWrongTypesStayInPlace) {
    // Neither counts as unreadable. An empty file simply holds nothing, and valid JSON with
    // unexpected types gives no value for the typed reads but is still the user's data.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", ""},
        {"wrong types", R"({"tirelInterval": "fast", "appearance": 3, "kept": true})"},
    };
    for (const auto& [name, bytes] : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.json");
        writeFile(path, bytes);
        SettingsStore store(path);
        EXPECT_EQ(store.numberValue("tirelInterval"), std::nullopt) << name;
        EXPECT_EQ(store.stringValue("appearance"), std::nullopt) << name;
        store.setValue("appearance", "light");
        EXPECT_TRUE(asideFiles(QDir(dir.path())).isEmpty()) << name;
        SettingsStore reread(path);
        EXPECT_EQ(reread.stringValue("appearance"), QStringLiteral("light")) << name;
        // A key nobody asked about must survive the rewrite: "kept" is still true afterwards,
        // while the empty file never had it.
        EXPECT_EQ(reread.boolValue("kept"), bytes.isEmpty() ? std::nullopt : std::optional(true)) << name;
    }
}

// Root reads any file, so the check runs as an unprivileged user in a child process.
TEST(SettingsStore, AFileItMayNotReadIsKeptAside) {
    if (::geteuid() != 0) {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.json");
        writeFile(path, R"({"appearance": "light"})");
        // Takes away all permissions, the owner's too. Moving the file still works, because a
        // rename needs rights on the folder and not on the file.
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
        expectKeptAsideOnFirstWrite(QDir(dir.path()), QByteArray(), "unreadable by permission");
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUARNO_SETTINGS_UNPRIVILEGED", "1");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SettingsStoreUnprivileged.*"});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A child whose test skipped itself, or whose filter matched nothing, would exit with 0 as
    // well. This line proves that one test ran and passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST(SettingsStoreUnprivileged, AFileItMayNotReadIsKeptAside) {
    if (qEnvironmentVariableIsEmpty("QUARNO_SETTINGS_UNPRIVILEGED"))
        GTEST_SKIP() << "runs only as the child of SettingsStore.AFileItMayNotReadIsKeptAside";
    constexpr uid_t nobody = 65534;
    // The order is forced: once setuid has given up root, the process may no longer change its
    // groups. There is no way back either, hence the separate process.
    ASSERT_EQ(::setgroups(0, nullptr), 0);
    ASSERT_EQ(::setgid(nobody), 0);
    ASSERT_EQ(::setuid(nobody), 0);
    // Created after the switch, so the unprivileged user owns the folder and may rename inside it.
    QTemporaryDir dir(QStringLiteral("/tmp/quarno-settings-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("settings.json");
    writeFile(path, R"({"appearance": "light"})");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    // Makes sure the premise holds: if the file could still be opened, the rest would prove
    // nothing.
    ASSERT_FALSE(QFile(path).open(QIODevice::ReadOnly));
    expectKeptAsideOnFirstWrite(QDir(dir.path()), QByteArray(), "unreadable by permission");
    const QStringList aside = asideFiles(QDir(dir.path()));
    ASSERT_EQ(aside.size(), 1);
    // The owner may restore the read permission, which allows the comparison of the bytes that the
    // helper had to leave out.
    ASSERT_TRUE(QFile::setPermissions(dir.filePath(aside[0]), QFileDevice::ReadOwner));
    EXPECT_EQ(readAll(dir.filePath(aside[0])), R"({"appearance": "light"})");
}
