/*
 * Plays sequences of readings into a ledger and checks the received and sent totals it keeps for
 * each process. A reading holds the open sockets, the final counters of closed ones and the
 * processes alive at that time. One ledger serves all readings of a case, because each total
 * builds on what the earlier readings left behind. Beside the expected totals, the loop checks
 * that a total never shrinks while pid and start stay the same.
 */
#include "QuarnoTirelCore/Platform/Linux/SocketTrafficLedger.h"

#include <gtest/gtest.h>

namespace quarno {
namespace {

using Sighting = SocketTrafficLedger::Sighting;
using Final = SocketTrafficLedger::Final;
using Processes = std::map<std::int32_t, std::uint64_t>;

// Sockets send twice what they receive, so both counters are checked with one number.
Sighting socket(std::uint64_t inode, std::int32_t pid, std::uint64_t received, std::uint64_t cookie = 0) {
    // The cookie comes last here but second in the Sighting. Cases that leave it at 0 can show a
    // reused inode only through lower counters.
    return {inode, cookie, pid, {received, 2 * received}};
}

// A final has neither inode nor pid, so only the cookie ties it to a socket seen open before.
// Cookie 99 was never seen, and its 5000 bytes count for no process.
Final final(std::uint64_t cookie, std::uint64_t received) { return {cookie, {received, 2 * received}}; }

struct Reading {
    std::vector<Sighting> open;
    std::vector<Final> closed;
    // Pid to start value. The same pid with another start is another process.
    Processes processes;
    std::map<std::int32_t, std::uint64_t> received; // the expected totals afterwards
};

struct Case {
    const char* what;
    std::vector<Reading> readings;
};

const Processes parentAndChild{{10, 1000}, {11, 2000}};

// Growth is added per socket: with 100 to 120, a new one at 300 and a closed one that keeps its
// 500, pid 10 goes from 600 to 920. A changed cookie counts in full, 500 + 800 = 1300, where a
// plain difference would give 800. With a final and a reused inode in one reading, the old socket
// adds 20 and the new one 30, which makes 150.
TEST(SocketTrafficLedger, TotalsOfProcessesOnlyGrow) {
    const std::vector<Case> cases{
        {"a steady socket adds its growth",
         {{{socket(1, 10, 100)}, {}, parentAndChild, {{10, 100}}},
          {{socket(1, 10, 250)}, {}, parentAndChild, {{10, 250}}}}},
        {"a closed socket keeps what it added",
         {{{socket(1, 10, 100), socket(2, 10, 50)}, {}, parentAndChild, {{10, 150}}},
          {{socket(1, 10, 130)}, {}, parentAndChild, {{10, 180}}},
          {{}, {}, parentAndChild, {{10, 180}}}}},
        {"a new socket adds all its bytes",
         {{{socket(1, 10, 100)}, {}, parentAndChild, {{10, 100}}},
          {{socket(1, 10, 100), socket(2, 10, 40)}, {}, parentAndChild, {{10, 140}}}}},
        {"one closes and one opens in the same interval",
         {{{socket(1, 10, 100), socket(2, 10, 500)}, {}, parentAndChild, {{10, 600}}},
          {{socket(1, 10, 120), socket(3, 10, 300)}, {}, parentAndChild, {{10, 920}}}}},
        {"a socket passed to a child counts for the child from then on",
         {{{socket(1, 10, 100)}, {}, parentAndChild, {{10, 100}}},
          {{socket(1, 11, 160)}, {}, parentAndChild, {{10, 100}, {11, 60}}},
          {{socket(1, 11, 200)}, {}, parentAndChild, {{10, 100}, {11, 100}}}}},
        {"a socket held by two processes counts once",
         {{{socket(1, 10, 100), socket(1, 11, 100)}, {}, parentAndChild, {{10, 100}}},
          {{socket(1, 10, 150), socket(1, 11, 150)}, {}, parentAndChild, {{10, 150}}}}},
        {"a reused inode with lower counters restarts",
         {{{socket(1, 10, 500)}, {}, parentAndChild, {{10, 500}}},
          {{socket(1, 10, 20)}, {}, parentAndChild, {{10, 520}}}}},
        {"a reused inode of another socket restarts although its counters are higher",
         {{{socket(1, 10, 500, 7)}, {}, parentAndChild, {{10, 500}}},
          {{socket(1, 10, 800, 8)}, {}, parentAndChild, {{10, 1300}}}}},
        {"the final counters of a closed socket add its last bytes",
         {{{socket(1, 10, 100, 7)}, {}, parentAndChild, {{10, 100}}},
          {{}, {final(7, 130)}, parentAndChild, {{10, 130}}}}},
        {"final counters that arrive a reading late still count",
         {{{socket(1, 10, 100, 7)}, {}, parentAndChild, {{10, 100}}},
          {{}, {}, parentAndChild, {{10, 100}}},
          {{}, {final(7, 130), final(99, 5000)}, parentAndChild, {{10, 130}}}}},
        {"a socket closed and its inode reused in one interval",
         {{{socket(1, 10, 100, 7)}, {}, parentAndChild, {{10, 100}}},
          {{socket(1, 10, 30, 8)}, {final(7, 120)}, parentAndChild, {{10, 150}}}}},
        {"an ended process is forgotten and its reused pid starts from zero",
         {{{socket(1, 10, 100)}, {}, parentAndChild, {{10, 100}}},
          {{}, {}, {{11, 2000}}, {}},
          {{socket(2, 10, 30)}, {}, {{10, 3000}, {11, 2000}}, {{10, 30}}}}},
        {"sockets of processes not listed are passed over",
         {{{socket(1, 12, 100), socket(2, 10, 5)}, {}, parentAndChild, {{10, 5}}}}},
    };
    for (const Case& c : cases) {
        SocketTrafficLedger ledger;
        // Keyed by pid and start, because a reused pid may begin lower: pid 10 falls from 100 to
        // 30 when its start changes from 1000 to 3000.
        std::map<std::pair<std::int32_t, std::uint64_t>, std::uint64_t> before;
        for (std::size_t i = 0; i < c.readings.size(); ++i) {
            const Reading& reading = c.readings[i];
            ledger.record(reading.open, reading.closed, reading.processes);
            std::map<std::int32_t, std::uint64_t> received;
            for (const auto& [pid, total] : ledger.totals()) {
                received[pid] = total.counters.received;
                EXPECT_EQ(total.counters.sent, 2 * total.counters.received) << c.what << ", reading " << i;
                // at() throws for a pid that is not in this reading, so a total kept for an ended
                // process fails the test too.
                EXPECT_EQ(total.start, reading.processes.at(pid)) << c.what << ", reading " << i;
                // The first sight of a process creates a 0 here, so the comparison below holds for
                // it.
                auto& last = before[{pid, total.start}];
                EXPECT_GE(total.counters.received, last) << c.what << ", reading " << i;
                last = total.counters.received;
            }
            // Whole maps are compared, so a listed process without traffic, such as pid 11 in most
            // cases, must have no entry at all.
            EXPECT_EQ(received, reading.received) << c.what << ", reading " << i;
        }
    }
}

} // namespace
} // namespace quarno
