/*
 * Checks how the system's name, version and memory size are reduced to a few coarse facts, first
 * from fixed inputs and then on the running machine.
 */
#include "QuarnoTelemetry/MachineFacts.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSysInfo>

namespace quarno {
namespace {

TEST(MachineFactsTests, OsReleaseGivesTheNameAndAThreePartVersion) {
    struct Case {
        const char* text;
        const char* name;
        const char* version;
    };
    // The version keeps up to three leading numeric parts and is filled up with zeros. Parts are
    // read as numbers, so 22.04 gives 22.4.0; in 2.14-r1 the second part is not a number and 2.0.0
    // remains; 99999999999 does not fit 32 bits and gives 0.0.0. A missing or empty name falls
    // back to Linux.
    const Case cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
         "Debian GNU/Linux", "12.0.0"},
        {"NAME=\"Ubuntu\"\nVERSION_ID=\"22.04\"\n", "Ubuntu", "22.4.0"},
        {"NAME=Fedora Linux\nVERSION_ID=39\n", "Fedora Linux", "39.0.0"},
        {"NAME='openSUSE Leap'\nVERSION_ID='15.5'\n", "openSUSE Leap", "15.5.0"},
        {"NAME=\"Some \\\"Quoted\\\" OS\"\nVERSION_ID=1.2.3.4\n", "Some \"Quoted\" OS", "1.2.3"},
        {"NAME=\"Arch Linux\"\nBUILD_ID=rolling\n", "Arch Linux", "0.0.0"},
        {"NAME=Gentoo\nVERSION_ID=2.14-r1\n", "Gentoo", "2.0.0"},
        {"NAME=X\nVERSION_ID=rolling\n", "X", "0.0.0"},
        {"NAME=X\nVERSION_ID=99999999999\n", "X", "0.0.0"},
        {"", "Linux", "0.0.0"},
        {"NAME=\nVERSION_ID=\n", "Linux", "0.0.0"},
    };
    for (const auto& c : cases) {
        const MachineFacts facts = MachineFacts::fromOsRelease(QByteArray(c.text));
        EXPECT_EQ(facts.osName, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(facts.osVersion, QString::fromUtf8(c.version)) << c.text;
    }
}

TEST(MachineFactsTests, MemoryClassGoesByWholeGibibytes) {
    constexpr std::uint64_t gib = 1ull << 30;
    // Sizes are rounded down to whole gibibytes before they are classed: 9 GiB less one byte
    // counts as 8 and stays in up_to_8GB, while 9 GiB moves up. The largest 64-bit value must not
    // wrap into a low class.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "up_to_8GB"},         {8 * gib, "up_to_8GB"},   {9 * gib - 1, "up_to_8GB"},
        {9 * gib, "up_to_16GB"},  {16 * gib, "up_to_16GB"}, {17 * gib, "up_to_32GB"},
        {24 * gib, "up_to_32GB"}, {32 * gib, "up_to_32GB"}, {33 * gib - 1, "up_to_32GB"},
        {33 * gib, "over_32GB"},  {36 * gib, "over_32GB"},  {UINT64_MAX, "over_32GB"},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(MachineFacts::memoryClass(bytes), QString::fromLatin1(expected)) << bytes;
}

TEST(MachineFactsTests, TheRunningMachineIsDescribedAsItIs) {
    const MachineFacts facts = MachineFacts::current();
    EXPECT_EQ(facts.architecture, QSysInfo::currentCpuArchitecture());
    EXPECT_NE(facts.architecture, QString());
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(QStringLiteral("\\d+\\.\\d+\\.\\d+")))
                    .match(facts.osVersion)
                    .hasMatch());
    EXPECT_GT(facts.physicalMemory, 0u);
}

} // namespace
} // namespace quarno
