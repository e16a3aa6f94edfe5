/*
 * Pins down how the stored text of module names becomes the list of modules to show. ordered()
 * turns the text into a complete order, and visible() takes the hidden modules out of that result.
 * The names are what the settings hold, so they have to survive a round trip unchanged. ids()
 * writes a list back in the stored form to compare it as one text.
 */
#include "QuarnoTirel/Shell/TirelModule.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace quarno {
namespace {

QString ids(const std::vector<TirelModule>& modules) {
    QStringList list;
    for (auto module : modules)
        list << QString::fromLatin1(rawValue(module).data(), static_cast<qsizetype>(rawValue(module).size()));
    return list.join(QLatin1Char(','));
}

TEST(TirelModule, DefaultOrderNamesEveryModuleOnce) {
    EXPECT_EQ(TirelModules::defaultOrder(),
              QStringLiteral("cpu,memory,network,disk,processes,battery,clocks,gpu,quarno"));
    for (auto module : allTirelModules) EXPECT_EQ(fromRaw<TirelModule>(rawValue(module)), module);
    EXPECT_EQ(title(TirelModule::disk), QStringLiteral("Startup disk"));
    EXPECT_EQ(symbol(TirelModule::network), QStringLiteral("arrow.up.arrow.down"));
}

// Case, surrounding spaces and extra letters all make a name unknown; nothing is trimmed or
// folded.
TEST(TirelModule, RawValuesMatchExactly) {
    for (const char* raw : {"CPU", " cpu", "cpu ", "", "quarnos"}) EXPECT_FALSE(fromRaw<TirelModule>(raw)) << raw;
}

// Unknown and empty names are skipped, the first of several equal names counts, and modules that
// are not named follow in the default order. So "gpu,cpu,gpu" puts gpu and cpu first and then the
// other seven. In "CPU, memory" both names are unknown, the second because of its space; otherwise
// memory would lead the list.
TEST(TirelModule, OrderedReadsTheStoredOrder) {
    const QString all = TirelModules::defaultOrder();
    const struct {
        const char* stored;
        const char* expected;
    } cases[] = {
        {"", "cpu,memory,network,disk,processes,battery,clocks,gpu,quarno"},
        {"nope,other", "cpu,memory,network,disk,processes,battery,clocks,gpu,quarno"},
        {"gpu,cpu,gpu", "gpu,cpu,memory,network,disk,processes,battery,clocks,quarno"},
        {",,cpu,", "cpu,memory,network,disk,processes,battery,clocks,gpu,quarno"},
        {"CPU, memory", "cpu,memory,network,disk,processes,battery,clocks,gpu,quarno"},
        {"quarno,clocks", "quarno,clocks,cpu,memory,network,disk,processes,battery,gpu"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(TirelModules::ordered(QString::fromLatin1(c.stored))), QString::fromLatin1(c.expected))
            << c.stored;
}

// Hiding comes after ordering: "gpu,memory" is first filled up with the missing modules and then
// loses memory, so cpu follows gpu. Hiding everything gives an empty list, and unknown names hide
// nothing.
TEST(TirelModule, VisibleLeavesOutTheHiddenOnes) {
    const QString order = TirelModules::defaultOrder();
    EXPECT_EQ(ids(TirelModules::visible(order, QStringLiteral("cpu,quarno"))),
              QStringLiteral("memory,network,disk,processes,battery,clocks,gpu"));
    EXPECT_TRUE(TirelModules::visible(order, order).empty());
    EXPECT_EQ(ids(TirelModules::visible(order, QStringLiteral("unknown,CPU"))), order);
    EXPECT_EQ(ids(TirelModules::visible(QStringLiteral("gpu,memory"), QStringLiteral("memory"))),
              QStringLiteral("gpu,cpu,network,disk,processes,battery,clocks,quarno"));
}

} // namespace
} // namespace quarno
