/*
 * Exercises the footer's usage and city switches, feedback buttons and privacy details against a
 * real front end, a settings store and a local HTTPS server. The fixture tests call makeSignals
 * first, since it also fills the bundle that the footer is given. The queue tests hold the first
 * request at the server so that later events stay pending, flip a switch, then release the request
 * and look at what arrived. The last test needs no fixture, as it reads a bundle made directly
 * from JSON.
 */
#include "QuarnoUI/SupportSettingsFooter.h"

#include "QuarnoTestSupport/QtPrinting.h"
#include "SupportFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace quarno::test {
namespace {

using Response = HttpsTestServer::Response;

// The tests use these keys on the store directly, so they check what was saved and not just what
// the footer shows.
const QString usageKey = QStringLiteral("quarno.usageConsent.v1");
const QString cityKey = QStringLiteral("quarno.cityConsent.v1");
const QString installationKey = QStringLiteral("quarno.installation.v1");

class SupportSettingsFooterTests : public SupportFixture {
protected:
    // Three events with the first one held at the service: two wait in the queue.
    void queueEvents(QuarnoSignals& frontEnd) {
        // The hold must be in place before the first event is tracked. Otherwise that event could
        // be answered at once and the other two sent as well, leaving nothing in the queue to
        // drop.
        server.setHandler([](const HttpsTestServer::Request&) { return Response::hold(); });
        for (auto event : {QuarnoEvent::tirelCPU, QuarnoEvent::tirelMemory, QuarnoEvent::tirelDisk})
            frontEnd.track(event);
        ASSERT_TRUE(server.waitForRequests(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pendingCount() == 2; }, patience));
    }

    // Nothing that was queued reaches the service after the switch.
    void expectQueueDropped() {
        // The queue has to be empty before the held request is answered, because that answer would
        // let the next event go out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return pendingCount() == 0; }, patience));
        // Replaced before the release, so that a request arriving afterwards is answered and not
        // held as well.
        server.setHandler([](const HttpsTestServer::Request&) { return Response{}; });
        server.releaseHeld(Response{});
        // That something does not arrive can't be polled for, so an event that survived the switch
        // gets a fixed time to show up.
        QTest::qWait(200);
        // The first request was already under way before the switch and is skipped. The memory
        // event was tracked second, so it was still waiting in the queue at that moment.
        for (const auto& request : server.requests().mid(1))
            EXPECT_NE(json(request.body)[u"name"].toString(), QStringLiteral("tirel.memory"));
    }
};

TEST_F(SupportSettingsFooterTests, SwitchingUsageOffStoresTheChoiceClearsTheIdentifierAndDropsTheQueue) {
    auto frontEnd = makeSignals(true);
    SupportSettingsFooter footer(*frontEnd, bundle);
    ASSERT_TRUE(footer.usageToggle()->isChecked());
    queueEvents(*frontEnd);
    // Proves that tracking created the identifier. Without this, the later check that it is gone
    // could pass because it never existed.
    ASSERT_TRUE(store.contains(installationKey));

    footer.usageToggle()->click();
    EXPECT_EQ(store.storedValue(usageKey), QVariant(false));
    EXPECT_FALSE(store.contains(installationKey));
    EXPECT_FALSE(frontEnd->enabled());
    expectQueueDropped();

    // Switching usage off disables the city switch but keeps its tick, so the earlier city choice
    // is back when usage is switched on again.
    EXPECT_FALSE(footer.cityToggle()->isEnabled());
    EXPECT_TRUE(footer.cityToggle()->isChecked());
    footer.usageToggle()->click();
    EXPECT_EQ(store.storedValue(usageKey), QVariant(true));
    EXPECT_TRUE(footer.cityToggle()->isEnabled());
    EXPECT_TRUE(footer.cityToggle()->isChecked());
}

TEST_F(SupportSettingsFooterTests, SwitchingTheCityStoresTheChoiceAndDropsTheQueue) {
    auto frontEnd = makeSignals(true);
    SupportSettingsFooter footer(*frontEnd, bundle);
    queueEvents(*frontEnd);

    footer.cityToggle()->click();
    EXPECT_EQ(store.storedValue(cityKey), QVariant(false));
    // The city choice is separate from usage: events stay enabled, yet those already queued are
    // dropped.
    EXPECT_FALSE(frontEnd->locationEnabled());
    EXPECT_TRUE(frontEnd->enabled());
    expectQueueDropped();
}

TEST_F(SupportSettingsFooterTests, TwoFootersShowTheSameChoices) {
    auto frontEnd = makeSignals(true);
    SupportSettingsFooter first(*frontEnd, bundle);
    SupportSettingsFooter second(*frontEnd, bundle);
    // No events are processed between a click and the checks, so the other footer has to be
    // updated within the click itself.
    first.cityToggle()->click();
    EXPECT_FALSE(second.cityToggle()->isChecked());
    second.usageToggle()->click();
    EXPECT_FALSE(first.usageToggle()->isChecked());
    EXPECT_FALSE(first.cityToggle()->isEnabled());
}

TEST_F(SupportSettingsFooterTests, TheSwitchesReadAsEveryOtherSwitch) {
    auto frontEnd = makeSignals(true);
    QWidget window;
    // Both switches live in the same window and so start from the same inherited font and palette.
    // The window deletes them, and being declared after the front end it goes first, so the footer
    // never outlives what it refers to.
    auto* footer = new SupportSettingsFooter(*frontEnd, bundle, &window);
    auto* other = new QCheckBox(QStringLiteral("Launch at login"), &window);
    for (QCheckBox* toggle : {footer->usageToggle(), footer->cityToggle()}) {
        SCOPED_TRACE(toggle->text().toStdString());
        EXPECT_TRUE(toggle->isEnabled());
        EXPECT_EQ(toggle->font().pointSizeF(), other->font().pointSizeF()) << "not drawn smaller";
        EXPECT_EQ(toggle->palette().color(QPalette::WindowText), other->palette().color(QPalette::WindowText))
            << "not in the grey of a disabled switch";
    }
}

TEST_F(SupportSettingsFooterTests, WithoutAServiceTheSwitchesShowTheStoredChoicesDisabled) {
    // Only the city choice is stored. Usage, with nothing stored, must show as on, and the city as
    // off.
    store.setValue(cityKey, false);
    auto frontEnd = makeSignals(false);
    int shown = 0;
    frontEnd->setSupportPresenter([&shown](bool) { ++shown; });
    SupportSettingsFooter footer(*frontEnd, bundle);
    EXPECT_FALSE(footer.usageToggle()->isEnabled());
    EXPECT_TRUE(footer.usageToggle()->isChecked());
    EXPECT_FALSE(footer.cityToggle()->isEnabled());
    EXPECT_FALSE(footer.cityToggle()->isChecked());

    const QList<QPushButton*> buttons = footer.feedbackButtons();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Send feedback…"));
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("Report a bug…"));
    // The feedback buttons work without a service. A click calls the presenter once, and the front
    // end remembers which kind was asked for; the bug button goes first so that the second click
    // has to reset that kind.
    buttons[1]->click();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(frontEnd->feedbackIsBug());
    buttons[0]->click();
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(frontEnd->feedbackIsBug());
}

TEST_F(SupportSettingsFooterTests, TheInfoButtonOpensThePrivacyDetails) {
    auto frontEnd = makeSignals(true);
    SupportSettingsFooter footer(*frontEnd, bundle);
    footer.show();
    EXPECT_EQ(footer.infoButton()->accessibleName(), QStringLiteral("About usage statistics and privacy"));
    EXPECT_EQ(footer.infoButton()->toolTip(), QStringLiteral("Usage statistics and privacy"));
    EXPECT_FALSE(footer.privacyDetailsShown());
    footer.infoButton()->click();
    EXPECT_TRUE(footer.privacyDetailsShown());
}

TEST(SupportSettingsFooterUrlTests, OnlyAnHttpsPrivacyPageIsOpened) {
    // Each pair holds the raw bundle value and the address expected from it. Refused are schemes
    // other than https, an https address without a host, an empty text and a value that is no text
    // at all, such as 7.
    const std::pair<QJsonValue, QString> cases[] = {
        {QStringLiteral("https://example.org/privacy"), QStringLiteral("https://example.org/privacy")},
        {QStringLiteral("http://example.org/privacy"), QString()},
        {QStringLiteral("file:///etc/passwd"), QString()},
        {QStringLiteral("javascript:alert(1)"), QString()},
        {QStringLiteral("https:///nohost"), QString()},
        {QStringLiteral(""), QString()},
        {7, QString()},
    };
    for (const auto& [value, expected] : cases) {
        const auto bundle = BundleInfo::fromJson({{SupportSettingsFooter::privacyPolicyKey, value}}, QString());
        // An empty QUrl turns into an empty string, so one comparison covers accepted and refused
        // values.
        EXPECT_EQ(SupportSettingsFooter::privacyPolicyUrl(bundle).toString(), expected);
    }
}

} // namespace
} // namespace quarno::test
