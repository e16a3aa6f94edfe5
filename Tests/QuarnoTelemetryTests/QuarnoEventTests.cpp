/*
 * Pins the event list: the positions and names of selected events, the form and uniqueness of the
 * names, and the conversion between event and name in both directions.
 */
#include "QuarnoTelemetry/QuarnoEvent.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace quarno {
namespace {

TEST(QuarnoEventTests, SentEventsSitAtTheirPositionsWithTheirNames) {
    // Moving or renaming one of these entries fails the test. Positions 1 to 6 and 15 to 44 are
    // not pinned here; the next test checks only the form of their names.
    const std::pair<std::size_t, const char*> sent[] = {
        {0, "app.opened"},     {7, "tirel.dashboard"},  {8, "tirel.overlay"},      {9, "tirel.cpu"},
        {10, "tirel.memory"},  {11, "tirel.network"},   {12, "tirel.disk"},        {13, "tirel.gpu"},
        {14, "tirel.battery"}, {45, "update.found"},    {46, "update.downloaded"}, {47, "update.installed"},
        {48, "update.failed"}, {49, "app.uncleanexit"},
    };
    const auto& all = allQuarnoEvents();
    // Must stop the test on a mismatch, since the lines below index up to position 49.
    ASSERT_EQ(all.size(), 50u);
    for (const auto& [position, raw] : sent) EXPECT_EQ(rawValue(all[position]), QString::fromLatin1(raw)) << position;
    EXPECT_EQ(all[0], QuarnoEvent::appOpened);
    EXPECT_EQ(all[7], QuarnoEvent::tirelDashboard);
    EXPECT_EQ(all[45], QuarnoEvent::updateFound);
    EXPECT_EQ(all[49], QuarnoEvent::appUncleanExit);
}

TEST(QuarnoEventTests, EveryNameIsUniqueAreaDotActionAndRoundTrips) {
    const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[a-z]+\\.[a-z]+")));
    QSet<QString> seen;
    for (QuarnoEvent event : allQuarnoEvents()) {
        const QString raw = rawValue(event);
        EXPECT_TRUE(form.match(raw).hasMatch()) << raw.toStdString();
        EXPECT_FALSE(seen.contains(raw)) << raw.toStdString();
        seen.insert(raw);
        EXPECT_EQ(quarnoEventFromRaw(raw), event);
        // An event has to hash like its name, so a change to one hash function must be matched in
        // the other.
        EXPECT_EQ(qHash(event), qHash(raw));
    }
}

// The lookup neither trims nor ignores case: a trailing space or line feed, a capital letter or
// only the first part of a name gives no event.
TEST(QuarnoEventTests, OnlyTheExactNameNamesAnEvent) {
    for (const char* text : {"", "App.opened", "APP.UNCLEANEXIT", "app.opened ", " app.opened", "app.opened\n", "app"})
        EXPECT_EQ(quarnoEventFromRaw(QString::fromLatin1(text)), std::nullopt) << text;
    EXPECT_EQ(quarnoEventFromRaw(u"app.uncleanexit"), QuarnoEvent::appUncleanExit);
}

} // namespace
} // namespace quarno
