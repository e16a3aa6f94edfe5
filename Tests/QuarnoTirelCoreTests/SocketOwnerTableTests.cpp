// Which process holds each socket, from a fixture tree standing in for /proc.

#include "QuarnoTirelCore/Platform/Linux/SocketOwnerTable.h"
#include "TemporaryTree.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

namespace quarno {
namespace {

using testing::TemporaryTree;

// Process 10 holds socket 111 as its input, as a service an inetd started; process 11
// holds only a file.
struct Processes {
    TemporaryTree tree;
    Processes() {
        tree.folder("10/fd");
        tree.folder("11/fd");
        std::filesystem::create_symlink("socket:[111]", tree.path("10/fd/0"));
        std::filesystem::create_symlink("/dev/null", tree.path("10/fd/1"));
        std::filesystem::create_symlink("/dev/null", tree.path("11/fd/0"));
    }
};

// A socket listed open but closed before its holder was found needs no search through
// every process; one still open does get it.
TEST(SocketOwnerTable, ASocketClosedMeanwhileIsNotSearchedForEverywhere) {
    const std::vector<SocketOwnerTable::Socket> listed{{111, ::geteuid()}, {222, ::geteuid()}};
    struct Case {
        const char* what;
        std::unordered_set<std::uint64_t> open;
        std::uint64_t links; // descriptors read: the first pass reads all three
    };
    for (const Case& c : {Case{"closed meanwhile", {111}, 3}, Case{"still open", {111, 222}, 6}}) {
        Processes processes;
        SocketOwnerTable table(processes.tree.path());
        const auto owners = table.owners(listed, 100, [&] { return std::optional(c.open); });
        EXPECT_EQ(owners, (std::unordered_map<std::uint64_t, std::int32_t>{{111, 10}})) << c.what;
        EXPECT_EQ(table.linksRead(), c.links) << c.what;
    }
}

} // namespace
} // namespace quarno
