// Which process holds each socket, from a fixture tree standing in for /proc.

#include "QuarnoTirelCore/Platform/Linux/SocketOwnerTable.h"
#include "TemporaryTree.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

namespace quarno {
namespace {

using testing::TemporaryTree;

// Process 10 holds socket 111 as its input, as a service an inetd started; 128 others
// hold only a file each: 130 descriptors in all.
struct Processes {
    static constexpr std::uint64_t links = 130;
    TemporaryTree tree;
    Processes() {
        tree.folder("10/fd");
        std::filesystem::create_symlink("socket:[111]", tree.path("10/fd/0"));
        std::filesystem::create_symlink("/dev/null", tree.path("10/fd/1"));
        for (int pid = 1000; pid < 1128; ++pid) {
            tree.folder(std::to_string(pid) + "/fd");
            std::filesystem::create_symlink("/dev/null", tree.path(std::to_string(pid) + "/fd/3"));
        }
    }
};

// A socket listed open but closed before its holder was found stops the search soon after
// and needs no search through every process; one still open does get it.
TEST(SocketOwnerTable, ASocketClosedMeanwhileIsNotSearchedForEverywhere) {
    using Owners = std::unordered_map<std::uint64_t, std::int32_t>;
    struct Case {
        const char* what;
        std::vector<std::uint64_t> listed;
        std::unordered_set<std::uint64_t> open;
        Owners owners;
        std::uint64_t mostLinks;
    };
    const std::vector<Case> cases{
        {"closed while searched for", {222}, {}, {}, SocketOwnerTable::recheckInterval + 1},
        {"closed, beside one held", {111, 222}, {111}, {{111, 10}}, Processes::links},
        {"still open", {111, 222}, {111, 222}, {{111, 10}}, 2 * Processes::links},
    };
    for (const Case& c : cases) {
        Processes processes;
        SocketOwnerTable table(processes.tree.path());
        std::vector<SocketOwnerTable::Socket> listed;
        for (const auto inode : c.listed) listed.push_back({inode, ::geteuid()});
        EXPECT_EQ(table.owners(listed, 100, [&] { return std::optional(c.open); }), c.owners) << c.what;
        EXPECT_LE(table.linksRead(), c.mostLinks) << c.what;
    }
    // Still open, it was looked for in every process twice: the search and the one through all.
    Processes processes;
    SocketOwnerTable table(processes.tree.path());
    table.owners({{222, ::geteuid()}}, 100, [] { return std::optional(std::unordered_set<std::uint64_t>{222}); });
    EXPECT_EQ(table.linksRead(), 2 * Processes::links);
}

} // namespace
} // namespace quarno
