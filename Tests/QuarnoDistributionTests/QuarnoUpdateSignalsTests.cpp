/*
 * Sends the update reports through a real usage client to a local HTTPS server and reads back the
 * event names, then follows the version marker into a settings file. The QuarnoSignals front must
 * be started first, and QuarnoUpdateSignals passes both reports and marker on to it.
 */
#include "QuarnoDistribution/QuarnoUpdateSignals.h"

#include "QuarnoPlatform/BundleInfo.h"
#include "QuarnoPlatform/HttpSession.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTelemetry/QuarnoSignals.h"
#include "QuarnoTestSupport/HttpsTestServer.h"
#include "UpdateTestSupport/UpdateTestBed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quarno {
namespace {

using test::HttpsTestServer;

// The three update reports reach the usage service under their event names, and the
// version marker lands in the settings store.
TEST(QuarnoUpdateSignals, ReportsReachTheUsageServiceAndTheMarkerIsStored) {
    HttpsTestServer server;
    QTemporaryDir root;
    SettingsStore store(root.filePath("settings.json"));
    const BundleInfo bundle =
        BundleInfo::fromJson(QJsonObject{{BundleInfo::identifierKey, "org.quarno.tirel"},
                                         {BundleInfo::shortVersionKey, "1.4"},
                                         {BundleInfo::versionKey, "1"},
                                         {BundleInfo::norbelEndpointKey, server.url(QStringLiteral("/usage"))},
                                         {BundleInfo::norbelKeyKey, "key-1"}},
                             root.path());
    // The session is given the test server's own certificate authorities, without which the TLS
    // handshake would fail.
    auto client = std::make_shared<NorbelClient>(QuarnoSignals::configurationFor(bundle),
                                                 QuarnoSignals::contextFor(bundle, MachineFacts::current()),
                                                 HttpSession::create({}, HttpsTestServer::authorities()));
    QuarnoSignals front(bundle, store, client);
    // Starting sends a report of its own, app.opened, which therefore comes first in the list
    // below.
    front.start();
    QuarnoUpdateSignals reports(front);
    reports.track(UpdateSignals::Event::updateFound);
    reports.track(UpdateSignals::Event::updateDownloaded);
    reports.track(UpdateSignals::Event::updateFailed);
    // Four requests: the opening report and the three update reports. Sending is asynchronous, so
    // the names may be read only after this wait.
    ASSERT_TRUE(server.waitForRequests(4));
    QStringList names;
    for (const auto& request : server.requests())
        names << QJsonDocument::fromJson(request.body).object().value("name").toString();
    EXPECT_EQ(names, (QStringList{"app.opened", "update.found", "update.downloaded", "update.failed"}));

    // The key ends in the bundle's identifier, so it changes with the identifier given above.
    const QString marker = QStringLiteral("quarno.update.pending.v1.org.quarno.tirel");
    reports.recordUpdateInstallation("2");
    EXPECT_EQ(store.stringValue(marker), "2");
    reports.clearUpdateInstallation();
    // Clearing removes the key altogether and does not leave an empty text behind.
    EXPECT_FALSE(store.contains(marker));
}

} // namespace
} // namespace quarno
