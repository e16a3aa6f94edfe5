#include "QuarnoPlatform/Linux/LogindSystemEvents.h"
#include "QuarnoTestSupport/FakeLogind.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace quarno {
namespace {

using test::FakeLogind;
using test::PrivateBus;

constexpr int wait = 5000;

struct LookupCase {
    const char* name;
    FakeLogind::Lookup lookup;
};

class LogindSessionLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LogindSessionLookup, FollowsLockAndConsoleOnTheRealSession) {
    PrivateBus bus(QStringLiteral("system"));
    ASSERT_TRUE(bus.isRunning());
    FakeLogind logind(bus, GetParam().lookup);
    ASSERT_TRUE(logind.isRunning());
    LogindSystemEvents events(bus.connect(QStringLiteral("app")));
    QSignalSpy resigned(&events, &SystemEvents::sessionResigned);
    QSignalSpy returned(&events, &SystemEvents::sessionBecameActive);

    ASSERT_TRUE(QTest::qWaitFor([&] { return events.session().has_value(); }, wait));
    EXPECT_EQ(events.sessionPath(), FakeLogind::realPath);
    EXPECT_FALSE(events.session()->locked);

    logind.setLocked(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return events.session() && events.session()->locked; }, wait));
    logind.setActive(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return resigned.count() == 1; }, wait));
    logind.setActive(true);
    logind.setLocked(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return returned.count() == 1 && !events.session()->locked; }, wait));
}

INSTANTIATE_TEST_SUITE_P(Lookups, LogindSessionLookup,
                         ::testing::Values(LookupCase{"ByPid", FakeLogind::Lookup::byPid},
                                           LookupCase{"ThroughAuto", FakeLogind::Lookup::throughAuto},
                                           LookupCase{"UserDisplay", FakeLogind::Lookup::displayOnly}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST(LogindSession, StaysUnknownWithoutASessionOrALoginManager) {
    PrivateBus bus(QStringLiteral("system"));
    ASSERT_TRUE(bus.isRunning());
    {
        FakeLogind logind(bus, FakeLogind::Lookup::none);
        LogindSystemEvents events(bus.connect(QStringLiteral("app")));
        QTest::qWait(300);
        EXPECT_FALSE(events.session().has_value());
        EXPECT_TRUE(events.sessionPath().isEmpty());
    }
    LogindSystemEvents nobody(bus.connect(QStringLiteral("app2")));
    QTest::qWait(300);
    EXPECT_FALSE(nobody.session().has_value());
}

TEST(LogindSession, SleepAndWakeArriveFromTheManager) {
    PrivateBus bus(QStringLiteral("system"));
    FakeLogind logind(bus, FakeLogind::Lookup::byPid);
    LogindSystemEvents events(bus.connect(QStringLiteral("app")));
    QSignalSpy sleeps(&events, &SystemEvents::willSleep);
    QSignalSpy wakes(&events, &SystemEvents::didWake);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.session().has_value(); }, wait));
    logind.sleep(true);
    logind.sleep(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sleeps.count() == 1 && wakes.count() == 1; }, wait));
}

} // namespace
} // namespace quarno
