/*
 * Checks an inventory's structure and turns it into text, so that tests can validate one walk and
 * compare two with a plain string comparison. The check makes one pass over the nodes, counting
 * how often each is listed as a child, then verifies those counts and the issues, and stops at the
 * first broken rule with a message naming the node. The text lists nodes in id order, so two
 * inventories that number the same tree differently do not compare equal.
 */
#include "InventoryChecks.h"

#include <sstream>
#include <vector>

namespace quarno::testing {

::testing::AssertionResult keepsInvariants(const StorageInventory& inventory) {
    const std::int64_t count = inventory.nodeCount();
    if (count < 1) return ::testing::AssertionFailure() << "no nodes";
    std::vector<int> listed(static_cast<std::size_t>(count), 0);
    for (std::int64_t id = 0; id < count; ++id) {
        StorageNode node = inventory.node(id);
        if (node.id != id) return ::testing::AssertionFailure() << "node " << id << " has id " << node.id;
        bool folder = node.kind == StorageKind::directory || node.kind == StorageKind::package;
        if (id == 0) {
            if (node.parentID || !folder) return ::testing::AssertionFailure() << "bad root";
        } else {
            // A parent id below the child's own means that following parents must end at the root
            // and cannot loop.
            if (!node.parentID || *node.parentID >= id)
                return ::testing::AssertionFailure() << "node " << id << " has a bad parent";
            StorageKind parentKind = inventory.kind(*node.parentID);
            if (parentKind != StorageKind::directory && parentKind != StorageKind::package)
                return ::testing::AssertionFailure() << "parent of " << id << " is no folder";
            // Testing the direct parent is enough: as this holds for every node, incompleteness
            // carries up step by step to the root.
            if (!node.complete) {
                if (inventory.isComplete(*node.parentID))
                    return ::testing::AssertionFailure() << "incomplete " << id << " under a complete parent";
            }
        }
        std::uint64_t logical = 0, allocated = 0;
        for (std::int64_t child : node.children) {
            // The range test comes first, since the child id is used for a lookup and then as an
            // index into listed.
            if (child <= id || child >= count || inventory.parentID(child) != id)
                return ::testing::AssertionFailure() << "node " << id << " lists a stranger " << child;
            ++listed[static_cast<std::size_t>(child)];
            logical += inventory.bytes(child, StorageMetric::logical);
            allocated += inventory.bytes(child, StorageMetric::allocated);
        }
        if (folder && (logical != node.logicalBytes || allocated != node.allocatedBytes))
            return ::testing::AssertionFailure() << "folder " << id << " does not carry its children's sums";
        // Only files and symbolic links may carry bytes of their own, and not when they are
        // counted elsewhere; otherwise the sums above would count the same data twice.
        bool sized = node.kind == StorageKind::file || node.kind == StorageKind::symbolicLink;
        if (!folder && (!sized || node.countedElsewhere) && (node.logicalBytes != 0 || node.allocatedBytes != 0))
            return ::testing::AssertionFailure() << "node " << id << " should carry no size";
    }
    // Starts at 1 because the root is nobody's child; a child id of 0 has already failed the child
    // <= id test.
    for (std::int64_t id = 1; id < count; ++id)
        if (listed[static_cast<std::size_t>(id)] != 1)
            return ::testing::AssertionFailure()
                   << "node " << id << " listed " << listed[static_cast<std::size_t>(id)] << " times";
    // issueCount goes on past the cap: with 300 issues, 256 are kept; with 10, all 10 are.
    auto kept = static_cast<std::int64_t>(inventory.issues().size());
    if (kept != std::min<std::int64_t>(inventory.issueCount(), 256))
        return ::testing::AssertionFailure() << kept << " issues kept of " << inventory.issueCount();
    for (const auto& issue : inventory.issues())
        if (issue.nodeID < 0 || issue.nodeID >= count || inventory.isComplete(issue.nodeID))
            return ::testing::AssertionFailure() << "issue on a bad or complete node " << issue.nodeID;
    return ::testing::AssertionSuccess();
}

std::string relativePath(const StorageInventory& inventory, std::int64_t id) {
    std::string root = inventory.url(0);
    std::string path = inventory.url(id);
    if (id == 0) return "";
    // The root "/" already ends in the separator, so "/usr" loses one character; under "/tmp/a",
    // "/tmp/a/b" loses seven, the root and its slash.
    return path.substr(root == "/" ? 1 : root.size() + 1);
}

std::string describe(const StorageInventory& inventory) {
    std::ostringstream text;
    for (std::int64_t id = 0; id < inventory.nodeCount(); ++id) {
        StorageNode node = inventory.node(id);
        text << relativePath(inventory, id) << ' ' << rawValue(node.kind) << ' ' << node.logicalBytes << ' '
             << node.allocatedBytes << (node.complete ? "" : " incomplete")
             << (node.countedElsewhere ? " elsewhere" : "") << '\n';
    }
    for (const auto& issue : inventory.issues())
        text << "! " << relativePath(inventory, issue.nodeID) << ' ' << rawValue(issue.reason) << '\n';
    // The full issue count is compared too, which covers issues beyond those kept in the list.
    text << rawValue(inventory.state()) << ' ' << inventory.issueCount() << '\n';
    return text.str();
}

} // namespace quarno::testing
