/*
 * Runs two instances against one folder and name to check that the first claim wins and a later
 * one fails but reaches the first one's request handler. A leftover file at the socket's path must
 * not block the first claim.
 */
#include "QuarnoTirel/Shell/TirelSingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quarno {
namespace {

TEST(TirelSingleInstance, ALaterStartAsksTheRunningCopyAndStepsBack) {
    QTemporaryDir folder;
    // A socket file left behind by a copy that crashed.
    QFile stale(folder.filePath(QStringLiteral("app.socket")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    TirelSingleInstance running(folder.path(), QStringLiteral("app"));
    int requests = 0;
    running.onRequest([&] { ++requests; });
    ASSERT_TRUE(running.claim());

    TirelSingleInstance later(folder.path(), QStringLiteral("app"));
    EXPECT_FALSE(later.claim());
    // Both instances live in this thread, so the request can only arrive while the wait runs the
    // event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }, 10000));

    TirelSingleInstance elsewhere(folder.path(), QStringLiteral("other"));
    EXPECT_TRUE(elsewhere.claim()) << "another name is another app";
}

} // namespace
} // namespace quarno
