/*
 * Feeds made-up ss listings to the parser and compares the rows it returns, then checks the second
 * step, which matches those rows against the names of the processes. parse takes plain text and
 * confirmedByName takes rows and a lookup callback, so both run here without a live system. The
 * tests on imitating names chain the two, since the first step must find the right pid and the
 * second restores the full name.
 */
#include "QuarnoTirelCore/Platform/Linux/SocketStatisticsParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace quarno;
using Rows = std::vector<ProcessNetworkCounter>;

namespace {

// One line of `ss -tinpHO` as this machine prints it, with the owner list and counters swapped in.
std::string line(const std::string& users, const std::string& counters) {
    // The caller passes the inner owner list, so ("curl",pid=812,fd=5) ends up in a second pair of
    // parentheses. The fixed bytes_acked:100001 is on each line and must never show up in a total.
    // The closing newline lets cases join several lines with +.
    return "ESTAB 0      0      127.0.0.1:41082 127.0.0.1:58451 users:(" + users +
           ") bbr wscale:10,10 rto:204 rtt:0.069/0.037 ato:40 mss:47616 cwnd:13 " + counters +
           " bytes_acked:100001 segs_out:6 bbr:(bw:19046381832bps,mrtt:0.022,pacing_gain:2.88672) "
           "send 71769043478bps lastsnd:312 delivered:4 rcv_space:65495 minrtt:0.022 snd_wnd:60416\n";
}

} // namespace

// Summing adds per process: 1 + 10 sent and 2 + 20 received give curl {22, 11}. Pid 10 holds the
// shared nginx socket through fd 3 and fd 9 and still gets 4, not 8. In the last case the sum
// would wrap round to 4 if it did not stop at the maximum.
TEST(SocketStatisticsParser, SumsEachSocketsCountersPerProcess) {
    struct Case {
        const char* what;
        std::string output;
        // Counters are written received first, then sent. Vectors compare in order, so pid 812 has
        // to come before pid 9 in the summed case.
        Rows expected;
    } cases[] = {
        {"one socket", line(R"(("curl",pid=812,fd=5))", "bytes_sent:100 bytes_received:1234"),
         {{812, "curl", {1234, 100}}}},
        {"counters left out are 0", line(R"(("curl",pid=812,fd=5))", "bytes_received:7"), {{812, "curl", {7, 0}}}},
        {"sockets summed",
         line(R"(("curl",pid=812,fd=5))", "bytes_sent:1 bytes_received:2") +
             line(R"(("ssh",pid=9,fd=3))", "bytes_sent:5") +
             line(R"(("curl",pid=812,fd=6))", "bytes_sent:10 bytes_received:20"),
         {{812, "curl", {22, 11}}, {9, "ssh", {0, 5}}}},
        {"a shared socket counts for each process once",
         line(R"(("nginx",pid=10,fd=3),("nginx",pid=11,fd=3),("nginx",pid=10,fd=9))", "bytes_sent:4"),
         {{10, "nginx", {0, 4}}, {11, "nginx", {0, 4}}}},
        {"sockets without an owner are passed over",
         "TIME-WAIT 0 0 10.0.0.1:1 10.0.0.2:2 cubic rto:200 bytes_sent:99\n" +
             line(R"(("a",pid=1,fd=1))", "bytes_sent:1"),
         {{1, "a", {0, 1}}}},
        {"no owned socket", "ESTAB 0 0 10.0.0.1:1 10.0.0.2:2 cubic bytes_sent:99\n", {}},
        {"a bad counter drops its line",
         line(R"(("a",pid=1,fd=1))", "bytes_sent:1x") + line(R"(("b",pid=2,fd=1))", "bytes_sent:2"),
         {{2, "b", {0, 2}}}},
        {"similar keys are other counters", line(R"(("a",pid=1,fd=1))", "bytes_sent_x:5 xbytes_sent:6 bytes_sent:1"),
         {{1, "a", {0, 1}}}},
        {"pid 0 and broken owners", line(R"(("a",pid=0,fd=1))", "bytes_sent:1") + line(R"(("b",pid=,fd=1))", "") +
                                        line(R"(("c",pid=99999999999,fd=1))", ""),
         {}},
        {"saturates", line(R"(("a",pid=1,fd=1))", "bytes_sent:18446744073709551615") +
                          line(R"(("a",pid=1,fd=2))", "bytes_sent:5"),
         {{1, "a", {0, 18446744073709551615ULL}}}},
    };
    for (const auto& c : cases) {
        const auto rows = SocketStatisticsParser::parse(c.output);
        ASSERT_TRUE(rows) << c.what;
        EXPECT_EQ(*rows, c.expected) << c.what;
    }
    // Blank output gives no result at all, unlike a listing without owned sockets, which gives an
    // empty list.
    EXPECT_FALSE(SocketStatisticsParser::parse(""));
    EXPECT_FALSE(SocketStatisticsParser::parse("\n \n"));
}

using NameLookup = std::function<std::optional<std::string>(std::int32_t)>;

// The map is captured by copy, so the returned function does not depend on the argument staying
// alive. A pid that is not in the map answers nullopt, as for a process that has ended.
NameLookup lookup(const std::map<std::int32_t, std::string>& names) {
    return [names](std::int32_t pid) {
        auto found = names.find(pid);
        return found == names.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

// ss shows a process's name unescaped, up to its first ")" (at most 15 bytes): a name may
// imitate the owner syntax, but the traffic must stay with the process that holds the socket.
TEST(SocketStatisticsParser, NamesThatImitateTheSyntaxCannotClaimAnotherProcess) {
    const char* names[] = {
        R"(q",pid=1,fd=9)", R"(",pid=1,fd=9),()", R"(x)) bytes_sent:)", R"(a"),("b",pid=1)",
        R"((sd-pam))",      R"((""")",            "",                   R"(",pid=1,fd=2",)",
    };
    for (const std::string name : names) {
        // Without a ")" find returns npos and the whole name is shown. The first name then yields
        // ("q",pid=1,fd=9",pid=500,fd=5), where a false pid comes before the real one.
        const std::string shown = name.substr(0, name.find(')'));
        const auto rows = SocketStatisticsParser::parse(
            line("(\"" + shown + "\",pid=500,fd=5)", "bytes_sent:100 bytes_received:200"));
        ASSERT_TRUE(rows) << name;
        // Pids 1 and 2 exist in the lookup, so a row put down to them would meet a real process.
        // The result must carry the full name: "(sd-pam" is shown, "(sd-pam)" comes back.
        const auto confirmed =
            SocketStatisticsParser::confirmedByName(*rows, lookup({{1, "systemd"}, {2, "kthreadd"}, {500, name}}));
        EXPECT_EQ(confirmed, (Rows{{500, name, {200, 100}}})) << name;
    }
}

TEST(SocketStatisticsParser, OwnerListsWithClosingParenthesesInNamesKeepTheLastOwner) {
    // Not what ss prints today, but a listing that did print such names stays safe.
    for (const char* users : {R"(("x)) bytes_sent:",pid=500,fd=5))", R"(("a"),("b",pid=1",pid=500,fd=5))",
                              R"(("",pid=1,fd=9),(",pid=500,fd=5))"}) {
        // Each list has pid=500 last, and a pid=1 before it belongs to the quoted name. The first
        // name also contains "bytes_sent:", which must not pass for the counter.
        const auto rows = SocketStatisticsParser::parse(line(users, "bytes_sent:1"));
        ASSERT_TRUE(rows) << users;
        ASSERT_EQ(rows->size(), 1U) << users;
        EXPECT_EQ(rows->front().pid, 500) << users;
    }
}

TEST(SocketStatisticsParser, ConfirmationDropsEndedAndRenamedProcessesAndRepairsNames) {
    const Rows rows = {{1, "old", {1, 1}}, {2, "gone", {2, 2}}, {3, "caf\xC3", {3, 3}}, {4, "x", {4, 4}},
                       {4, "y", {5, 5}}};
    // Pid 1 now has another name and pid 2 has none, so both rows go. Pid 3 matches, and its
    // incomplete UTF-8 byte comes back as U+FFFD. Of the two rows for pid 4 only "y" stays,
    // without the counters of "x" added to it.
    const auto confirmed =
        SocketStatisticsParser::confirmedByName(rows, lookup({{1, "new"}, {3, "caf\xC3"}, {4, "y"}}));
    EXPECT_EQ(confirmed, (Rows{{3, "caf\xEF\xBF\xBD", {3, 3}}, {4, "y", {5, 5}}}));
}
