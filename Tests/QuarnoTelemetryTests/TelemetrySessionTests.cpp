/*
 * Checks how consent choices, the marker of a running session and the marker of a pending update
 * are kept in a settings store. The tests plant values straight in the store to play an earlier
 * run, call the session, then look at which keys are left. The session answers from what it finds
 * and writes only while enabled, which start(true) brings about, or setEnabled(true) once a start
 * has happened. Switching off clears both markers.
 */
#include "QuarnoTelemetry/TelemetryPreferences.h"
#include "QuarnoTelemetry/TelemetrySession.h"

#include "QuarnoPlatform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace quarno {
namespace {

class TelemetrySessionTests : public ::testing::Test {
protected:
    // Declaration order matters: the store takes its path from the folder and the session takes
    // the store, so each is built after what it needs. Destruction runs the other way, so the
    // folder goes last.
    QTemporaryDir folder;
    SettingsStore store{folder.filePath(QStringLiteral("settings.json"))};
    TelemetrySession session{store, QStringLiteral("org.quarno.tirel")};
    // Both keys are spelled out and end in the identifier given to the session, so a change to
    // that identifier or to the key format must be made here too.
    const QString marker = QStringLiteral("quarno.session.active.v1.org.quarno.tirel");
    const QString update = QStringLiteral("quarno.update.pending.v1.org.quarno.tirel");
};

TEST_F(TelemetrySessionTests, ConsentChoicesReadOnlyBooleansAndCountAbsenceAsYes) {
    // Only true, 1 and 1.0 read as yes, and a missing value does too. Other numbers such as 2 or
    // 0.5 and any text, even "true", read as no.
    const std::pair<QVariant, bool> cases[] = {
        {QVariant(), true},
        {QVariant(true), true},
        {QVariant(false), false},
        {QVariant(1), true},
        {QVariant(0), false},
        {QVariant(2), false},
        {QVariant(-1), false},
        {QVariant(1.0), true},
        {QVariant(0.5), false},
        {QVariant("true"), false},
        {QVariant("1"), false},
        {QVariant(QString()), false},
        {QVariant(QVariantList{true}), false},
    };
    for (const auto& [stored, expected] : cases) {
        for (const QString& key : {TelemetryPreferences::usageKey, TelemetryPreferences::cityKey}) {
            // Both keys are cleared so that nothing from the previous round counts. An invalid
            // QVariant stands for a missing key, so nothing is written for it.
            store.remove(TelemetryPreferences::usageKey);
            store.remove(TelemetryPreferences::cityKey);
            if (stored.isValid()) store.setValue(key, stored);
            const auto choices = TelemetryPreferences::load(store);
            const bool read = key == TelemetryPreferences::usageKey ? choices.usage : choices.city;
            EXPECT_EQ(read, expected) << key.toStdString() << " " << stored.toString().toStdString();
        }
    }
    // The last round left a list under the city key and no usage key, which equals no usage choice
    // and a refused city.
    EXPECT_EQ(TelemetryPreferences::load(store), TelemetryPreferences(std::nullopt, false));
    // A missing city choice counts as yes while usage is allowed, but refused usage overrules even
    // an explicit yes for the city.
    EXPECT_TRUE(TelemetryPreferences(true, std::nullopt).effectiveCity());
    EXPECT_FALSE(TelemetryPreferences(false, true).effectiveCity());
}

TEST_F(TelemetrySessionTests, AFreshStartSetsTheMarkerAndReportsACleanPast) {
    EXPECT_FALSE(session.start(true));
    EXPECT_EQ(store.storedValue(marker), QVariant(true));
    // With the marker gone, a second start that still wrote would show by bringing it back.
    store.remove(marker);
    EXPECT_FALSE(session.start(true)) << "only the first start counts";
    EXPECT_FALSE(store.contains(marker)) << "a second start writes nothing";
}

TEST_F(TelemetrySessionTests, ALeftoverMarkerMeansThePreviousRunDidNotFinish) {
    const std::pair<QVariant, bool> leftovers[] = {
        {QVariant(true), true}, {QVariant(1), true}, {QVariant(false), false}, {QVariant("true"), false}};
    for (const auto& [leftover, unfinished] : leftovers) {
        // Each round needs a new session, because only the first start of a session looks at the
        // past. The marker is planted after construction, so it is start that must read it.
        TelemetrySession fresh(store, QStringLiteral("org.quarno.tirel"));
        store.setValue(marker, leftover);
        EXPECT_EQ(fresh.start(true), unfinished) << leftover.toString().toStdString();
        // Whatever was left over, the marker now stands for the new run.
        EXPECT_EQ(store.storedValue(marker), QVariant(true));
    }
}

TEST_F(TelemetrySessionTests, MarkersFollowTheSwitch) {
    store.setValue(marker, true);
    store.setValue(update, QStringLiteral("212"));
    session.setEnabled(true);
    EXPECT_EQ(store.storedValue(update), QVariant(QStringLiteral("212"))) << "switching on before start writes nothing";
    // The planted marker is true, yet start answers false and removes both keys.
    EXPECT_FALSE(session.start(false)) << "statistics off: the past is not looked at";
    EXPECT_FALSE(store.contains(marker));
    EXPECT_FALSE(store.contains(update));
    // After a start, even one with statistics off, switching on sets the marker at once.
    session.setEnabled(true);
    EXPECT_EQ(store.storedValue(marker), QVariant(true));
    session.recordUpdateInstallation(QStringLiteral("213"));
    session.setEnabled(false);
    EXPECT_FALSE(store.contains(marker));
    EXPECT_FALSE(store.contains(update));
    // Switching off has removed the marker, so it is put back by hand to give finish something to
    // remove.
    store.setValue(marker, true);
    session.finish();
    EXPECT_FALSE(store.contains(marker)) << "finish works whatever the switch says";
}

TEST_F(TelemetrySessionTests, OnlyPlainDottedVersionsAreRecorded) {
    // Up to 64 characters pass: 64 sevens do, while "1." with 63 twos makes 65 and fails. Dots
    // must stand between digits, and digits of other scripts do not count.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("212"), true},
        {QStringLiteral("1.3.0"), true},
        {QStringLiteral("1.2.3.4"), true},
        {QString(64, u'7'), true},
        {QString(65, u'7'), false},
        {QStringLiteral("1.") + QString(63, u'2'), false},
        {QString(), false},
        {QStringLiteral(".1"), false},
        {QStringLiteral("1."), false},
        {QStringLiteral("1..2"), false},
        {QStringLiteral("213b"), false},
        {QStringLiteral("1 2"), false},
        {QStringLiteral(" 212"), false},
        {QStringLiteral("212\n"), false},
        {QStringLiteral("[212]"), false},
        {QStringLiteral("-1"), false},
        {QString::fromUtf8("\u0662\u0661\u0662"), false},
    };
    session.start(true);
    for (const auto& [version, valid] : cases) {
        // Without this, the marker of an earlier valid version would hide that an invalid one was
        // refused.
        store.remove(update);
        session.recordUpdateInstallation(version);
        EXPECT_EQ(store.contains(update), valid) << version.toStdString();
        EXPECT_EQ(TelemetrySession::isValidVersion(version), valid) << version.toStdString();
    }
    session.setEnabled(false);
    session.recordUpdateInstallation(QStringLiteral("212"));
    EXPECT_FALSE(store.contains(update)) << "nothing is recorded while switched off";
}

TEST_F(TelemetrySessionTests, AnUpdateMarkerIsConsumedOnceAndOnlyMatchesThisBuild) {
    session.start(true);
    session.recordUpdateInstallation(QStringLiteral("212"));
    EXPECT_TRUE(session.consumeUpdateInstallation(QStringLiteral("212")));
    EXPECT_FALSE(session.consumeUpdateInstallation(QStringLiteral("212")));

    // Versions are compared as text, so "212" does not match "212.0". The number 212 is not text,
    // and "x1" equals itself but is no valid version.
    const std::pair<QVariant, QString> mismatches[] = {
        {QVariant(QStringLiteral("211")), QStringLiteral("212")},
        {QVariant(QStringLiteral("212")), QStringLiteral("212.0")},
        {QVariant(212), QStringLiteral("212")},
        {QVariant(QStringLiteral("x1")), QStringLiteral("x1")},
    };
    for (const auto& [recorded, current] : mismatches) {
        store.setValue(update, recorded);
        EXPECT_FALSE(session.consumeUpdateInstallation(current)) << current.toStdString();
        // A mismatch uses the marker up as well, so it cannot match on a later call.
        EXPECT_FALSE(store.contains(update));
    }
    store.setValue(update, QStringLiteral("212"));
    // This session was never started, so it is not enabled: it answers false but still clears the
    // marker.
    TelemetrySession off(store, QStringLiteral("org.quarno.tirel"));
    EXPECT_FALSE(off.consumeUpdateInstallation(QStringLiteral("212"))) << "not enabled";
    EXPECT_FALSE(store.contains(update));
}

} // namespace
} // namespace quarno
