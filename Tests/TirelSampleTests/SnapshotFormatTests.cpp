/*
 * Pins down the two text forms of a snapshot: the JSON object and the one-line summary. Each test
 * starts from a default snapshot, sets the few fields it is about and compares the output, so what
 * is left unset doubles as a check on absent readings. The JSON tests compare exact values, while
 * the line tests look for fragments and leave the rest of the line free.
 */
#include "SnapshotJson.h"
#include "SnapshotLine.h"

#include <gtest/gtest.h>

namespace quarno {
namespace {

TEST(SnapshotJson, HoldsEveryFieldInOrderWithAbsentValuesAsNull) {
    TirelSnapshot snapshot;
    // This many milliseconds after the epoch is 07:45:36.097 UTC on the last day of 2026. The
    // fraction of 97 ms also shows that milliseconds are padded to three digits.
    snapshot.date = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'798'703'136'097));
    const auto json = snapshotJson(snapshot);
    const std::vector<std::string> fields = {"id",
                                             "date",
                                             "cpu",
                                             "memoryUsed",
                                             "memoryTotal",
                                             "pressure",
                                             "diskTotal",
                                             "diskAvailable",
                                             "diskUsed",
                                             "receiveRate",
                                             "sendRate",
                                             "processes",
                                             "volumes",
                                             "vmRates",
                                             "diskIO",
                                             "wifi",
                                             "cpuTopology",
                                             "cpuUser",
                                             "cpuSystem",
                                             "cpuPerCore",
                                             "loadAverages",
                                             "uptime",
                                             "memoryActive",
                                             "memoryWired",
                                             "memoryCompressed",
                                             "memoryFree",
                                             "swapUsed",
                                             "swapTotal",
                                             "networkInterfaces",
                                             "networkAddresses",
                                             "battery",
                                             "batteryCycleCount",
                                             "batteryHealth",
                                             "processNetwork",
                                             "processNetworkSampledAt",
                                             "gpus",
                                             "gpuUtilizations",
                                             "powerSource",
                                             "thermalState",
                                             "lowPowerMode",
                                             "receivedSinceLaunch",
                                             "sentSinceLaunch"};
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    // Comparing whole vectors catches a missing, extra or moved key. A JSON type that sorted its
    // keys would fail at once, since "id" stands before "date". A new field in the output has to
    // be added to the list at its place.
    EXPECT_EQ(keys, fields);
    for (const char* absent : {"cpu", "memoryUsed", "vmRates", "loadAverages", "battery", "batteryHealth",
                               "processNetwork", "processNetworkSampledAt", "lowPowerMode", "sentSinceLaunch"})
        EXPECT_TRUE(json[absent].is_null()) << absent;
    EXPECT_EQ(json["date"], "2026-12-31T07:45:36.097Z");
    EXPECT_EQ(json["id"], snapshot.id.text());
}

TEST(SnapshotJson, ListsKeepAbsentEntries) {
    TirelSnapshot snapshot;
    snapshot.cpuPerCore = {12.5, std::nullopt};
    // A list that was read but is empty must give [], unlike the unset one in the test above,
    // which gives null.
    snapshot.processNetwork = std::vector<ProcessNetworkSample>{};
    // The quotation mark in the name checks escaping. Of the two disk rates just the first is set,
    // so 1.5 must land under reading and null under writing.
    snapshot.processes = {ProcessSample{7, "a\"b", std::nullopt, 4096, 1.5, std::nullopt}};
    const auto json = snapshotJson(snapshot);
    EXPECT_EQ(json["cpuPerCore"].dump(), "[12.5,null]");
    EXPECT_EQ(json["processNetwork"].dump(), "[]");
    EXPECT_EQ(
        json["processes"][0].dump(),
        R"({"id":7,"name":"a\"b","cpu":null,"memory":4096,"diskReadBytesPerSecond":1.5,"diskWriteBytesPerSecond":null})");
}

TEST(SnapshotLine, ShowsADashForEveryAbsentReading) {
    TirelSnapshot snapshot;
    // Sets the total without the used amount, so a known value has to appear beside a dash: 16
    // shifted left by 30 bits is 16.0 GiB.
    snapshot.memoryTotal = 16ULL << 30;
    const auto line = snapshotLine(snapshot);
    EXPECT_NE(line.find("CPU — (user —, system —)"), std::string::npos) << line;
    EXPECT_NE(line.find("memory — / 16.0 GiB"), std::string::npos) << line;
    EXPECT_NE(line.find("net in — out —"), std::string::npos) << line;
    EXPECT_NE(line.find("0 processes  top —  traffic —"), std::string::npos) << line;
}

TEST(SnapshotLine, NamesTheBusiestProcessAndTheTrafficCount) {
    TirelSnapshot snapshot;
    // The busiest process stands in the middle, so picking the first or last entry would fail. The
    // one without a CPU reading still counts towards the three but must not become the top.
    snapshot.processes = {ProcessSample{7, "idle", 0.5, 0, {}, {}}, ProcessSample{9, "busy", 42.25, 0, {}, {}},
                          ProcessSample{11, "new", std::nullopt, 0, {}, {}}};
    snapshot.processNetwork = std::vector{ProcessNetworkSample{9, "busy", 1, 2}};
    const auto line = snapshotLine(snapshot);
    // 42.25 is exact in binary and lies halfway between two candidates; the expected 42.2 is the
    // tie rounded to the even digit. A single traffic entry must read "1 process", in the
    // singular.
    EXPECT_NE(line.find("3 processes  top busy (9) 42.2%  traffic 1 process"), std::string::npos) << line;
}

} // namespace
} // namespace quarno
