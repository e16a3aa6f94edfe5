/*
 * Lets tests use asynchronous results as plain values, by running the event loop until they arrive
 * or the patience runs out, which counts as a test failure.
 */
#pragma once

#include "QuarnoPlatform/HttpSession.h"

#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QFuture>

namespace quarno::test {

// Generous: a loaded machine may be slow, and nothing here measures time.
constexpr int patience = 30'000;

template <typename T>
T resultOf(QFuture<T> future) {
    // The event loop has to run while waiting: result() alone would block this thread and hold up
    // any work queued for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, patience));
    return future.result();
}

inline void settle(QFuture<void> future) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, patience));
}

// One GET to its end, everything it received kept.
struct Fetched {
    // Set whether or not the transfer was complete, so a request that failed differs from one that
    // never ended.
    bool ended = false;
    bool complete = false;
    int status = 0;
    QByteArray body;
    QString description;
};

inline Fetched fetch(HttpSession& session, const QUrl& url, HttpSession::Limits limits = {}) {
    Fetched fetched;
    HttpSession::Receiver receiver;
    receiver.status = [&](int status) {
        fetched.status = status;
        return true;
    };
    receiver.data = [&](const QByteArray& bytes) {
        // Appended, since a body may come in several pieces.
        fetched.body += bytes;
        return true;
    };
    receiver.end = [&](bool complete, const QString& description) {
        fetched.ended = true;
        fetched.complete = complete;
        fetched.description = description;
    };
    session.get(url, limits, std::move(receiver));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fetched.ended; }, 2 * patience)) << url.toString().toStdString();
    return fetched;
}

} // namespace quarno::test
