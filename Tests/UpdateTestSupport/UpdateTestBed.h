#pragma once

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdateEnvironment.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateWindows.h"
#include "QuarnoTestSupport/HttpsTestServer.h"
#include "UpdateTestSupport/TestArchive.h"
#include "UpdateTestSupport/TestCrypto.h"

#include <QFileDevice>
#include <QJsonObject>
#include <QMap>
#include <QSslConfiguration>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quarno::testing {

inline constexpr auto testIdentifier = "org.quarno.updatetest";

// Runs the event loop until `done` holds or the time is up; false when it never held.
bool waitUntil(const std::function<bool()>& done, int milliseconds = 30'000);
QByteArray readFile(const QString& path);
// The process is gone, or has ended and waits to be reaped.
bool processEnded(qint64 pid);
void writeFile(const QString& path, const QByteArray& content, QFileDevice::Permissions permissions = {});

QByteArray infoJson(const QString& version, const QString& identifier = QString::fromLatin1(testIdentifier));
// How the test program of a version behaves on a trial start after an update.
enum class PayloadStart { confirms, exitsAtOnce, hangs };
// The tiny program of each version: it appends "started-<version>" to $QUARNO_UPDATE_TEST_LOG
// (with " rolled-back" when started after a rollback), then behaves as `start` says. One
// that hangs writes its process id to "$QUARNO_UPDATE_TEST_LOG.trial" and appends
// "terminated-<version>" when it gets SIGTERM.
QByteArray payload(const QString& version, PayloadStart start = PayloadStart::confirms);
// A whole version of the test app: its Info.json, program, a folder and a link.
TestArchive versionArchive(const QString& version, const QString& identifier = QString::fromLatin1(testIdentifier),
                           PayloadStart start = PayloadStart::confirms);

// What this process writes to its standard error between construction and `text()`.
class StandardErrorCapture {
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    QByteArray text();

private:
    int saved_ = -1;
    int file_ = -1;
};

// Windows that answer at once with the chosen replies and remember what was shown.
class ScriptedWindows : public UpdateWindows {
public:
    FoundChoice found = FoundChoice::install;
    ReadyChoice ready = ReadyChoice::installAndRelaunch;
    QStringList shown;
    QStringList errors;           // the texts of the errors shown
    std::function<void()> cancel; // the last one a window was given

    void showChecking(std::function<void()> c) override {
        shown << "checking";
        cancel = std::move(c);
    }
    void showUpdateFound(const UpdateItem& item, const QString&, std::function<void(FoundChoice)> reply) override;
    void showUpToDate() override;
    void showDownloadStarted(const UpdateItem&, std::function<void()>) override;
    void showDownloadProgress(qint64, qint64) override {}
    void showStaging() override {}
    void showReadyToInstall(const UpdateItem&, std::function<void(ReadyChoice)> reply) override;
    void showInstalling() override;
    void showError(const SoftwareUpdateError& error) override;
    void dismiss() override {}
};

// An installed test app of version 1 in a temporary folder, a feed server and a signing key.
class UpdateTestBed {
public:
    UpdateTestBed();

    struct Route {
        Route(int answer = 200, QByteArray content = {}, test::HttpsTestServer::Headers extraHeaders = {},
              bool stalls = false, int trickleEveryMs = 0)
            : status(answer), body(std::move(content)), headers(std::move(extraHeaders)), stall(stalls),
              trickleMs(trickleEveryMs) {}
        int status;
        QByteArray body;
        test::HttpsTestServer::Headers headers;
        bool stall;    // no answer at all while the connection stays open
        int trickleMs; // when positive, the body comes one byte per this many milliseconds
    };
    // What the server answers for `path`; unknown paths get 404.
    void route(const QString& path, Route answer);
    QSslConfiguration clientConfiguration() const;

    // Publishes `archive` as `version`, signed with the bed's key; `edit` may change the item.
    void publish(const QByteArray& archive, const QString& version, const std::function<void(QJsonObject&)>& edit = {});
    // The app's information with the feed and key settings.
    QJsonObject bundleKeys() const;
    SoftwareUpdateEnvironment environment();
    QString installedVersion() const;
    // The version in the one staging folder beside the app, or "" when there is not one.
    QString stagedVersion() const;
    // No download and no staging folder are left.
    bool nothingLeftBehind() const;
    // Every entry below the install folder with its type, permissions and content or link
    // target, in a fixed order: equal lists mean byte-for-byte equal trees.
    QStringList installedTree() const;

    QTemporaryDir root;
    QString app;
    QString log;
    test::HttpsTestServer server;
    QMap<QString, Route> routes;
    TestSigningKey key;
    std::unique_ptr<SettingsStore> settings;
    int idleTimeout = 30'000;
    qint64 oldProcessId = 0;
    int quits = 0;
};

} // namespace quarno::testing
