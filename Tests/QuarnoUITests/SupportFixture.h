#pragma once

#include "QuarnoPlatform/BundleInfo.h"
#include "QuarnoPlatform/HttpSession.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTelemetry/NorbelClient.h"
#include "QuarnoTelemetry/QuarnoSignals.h"
#include "QuarnoTestSupport/HttpsTestServer.h"

#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

namespace quarno::test {

inline constexpr int patience = 30'000;

// A front end over a fresh settings file and the local HTTPS usage service (or none).
class SupportFixture : public ::testing::Test {
protected:
    std::unique_ptr<QuarnoSignals> makeSignals(bool configured) {
        QJsonObject keys{{BundleInfo::identifierKey, QStringLiteral("org.quarno.tirel")},
                         {BundleInfo::displayNameKey, QStringLiteral("quarno Tirel")},
                         {BundleInfo::shortVersionKey, QStringLiteral("1.2")},
                         {BundleInfo::versionKey, QStringLiteral("34")}};
        if (configured) {
            keys.insert(BundleInfo::norbelEndpointKey, server.url(QStringLiteral("/api")));
            keys.insert(BundleInfo::norbelKeyKey, QStringLiteral("key-1"));
        }
        bundle = BundleInfo::fromJson(keys, folder.path());
        client = std::make_shared<NorbelClient>(QuarnoSignals::configurationFor(bundle),
                                                QuarnoSignals::contextFor(bundle, MachineFacts::current()), session);
        return std::make_unique<QuarnoSignals>(bundle, store, client);
    }

    // The client's last cancellations are posted to the session: let them run and close the
    // session while the event loop is still there. A session left to the application's
    // shutdown can hang Qt's network thread.
    void TearDown() override {
        client.reset();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return session.use_count() == 1 && session->runningCount() == 0; }, patience));
        session.reset();
        QCoreApplication::sendPostedEvents();
    }

    int pendingCount() {
        QFuture<int> count = client->pendingCount();
        EXPECT_TRUE(QTest::qWaitFor([&] { return count.isFinished(); }, patience));
        return count.result();
    }

    static QJsonObject json(const QByteArray& body) { return QJsonDocument::fromJson(body).object(); }

    QTemporaryDir folder;
    SettingsStore store{folder.filePath(QStringLiteral("settings.json"))};
    HttpsTestServer server;
    BundleInfo bundle;
    std::shared_ptr<HttpSession> session = HttpSession::create({}, HttpsTestServer::authorities());
    std::shared_ptr<NorbelClient> client;
};

} // namespace quarno::test
