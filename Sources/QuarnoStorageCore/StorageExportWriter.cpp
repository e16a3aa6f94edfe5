/*
 * Streams the tree as nested JSON arrays in one walk over the node ids, relying on the inventory's
 * pre-order: a stack of open folders tells how many arrays to close before the next node. Tables
 * of hard-link groups and of stored issue reasons are filled before that walk, because the first
 * link of a group already needs the count of the whole group. Text collects in a buffer that hands
 * large pieces to the sink and remembers a refusal. The file variant supplies a sink over a
 * temporary descriptor and renames the result into place.
 */
#include "QuarnoStorageCore/StorageExportWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace quarno {

namespace {

// A threshold, not a cap: only text() compares against it, after appending, so number() and
// string() may carry the buffer past it until the next text() call.
constexpr std::size_t flushAt = 1 << 20;

// The sizes a hard-linked file is counted with, and how often the scan met it.
struct LinkGroup {
    std::uint64_t logical = 0;
    std::uint64_t allocated = 0;
    std::uint64_t count = 0;
};

// Failure is sticky: after the sink refuses one piece, later flushes drop their text without
// calling it again. ok() speaks only for pieces already handed over, so the result of a last
// flush() is what tells whether everything was accepted.
class Output {
public:
    explicit Output(const StorageExportWriter::Sink& sink) : sink_(sink) { buffer_.reserve(flushAt + 8192); }

    bool ok() const { return ok_; }
    void text(std::string_view bytes) {
        buffer_.append(bytes);
        if (buffer_.size() >= flushAt) flush();
    }
    void number(std::uint64_t value) {
        // Room for the 20 digits of the largest 64-bit value, or a sign and 19 digits below, so
        // to_chars cannot run out of space and its error code is not looked at.
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        buffer_.append(digits, static_cast<std::size_t>(end - digits));
    }
    void signedNumber(std::int64_t value) {
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        buffer_.append(digits, static_cast<std::size_t>(end - digits));
    }
    // A JSON string of bytes: quotes, backslashes and control characters escaped, every
    // other byte as it is (names need not be UTF-8).
    void string(std::string_view bytes) {
        buffer_.push_back('"');
        // Start of the run not copied yet. For a"b the quote at index 1 copies "a", moves this to
        // 2 and adds the escape; the append after the loop copies "b".
        std::size_t plain = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Unsigned, since a byte from 0x80 up could be negative as a plain char and would then
            // be taken for a control character.
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c >= 0x20 && c != '"' && c != '\\') continue;
            buffer_.append(bytes.data() + plain, i - plain);
            plain = i + 1;
            switch (c) {
            case '"':
                buffer_.append("\\\"");
                break;
            case '\\':
                buffer_.append("\\\\");
                break;
            case '\n':
                buffer_.append("\\n");
                break;
            case '\t':
                buffer_.append("\\t");
                break;
            case '\r':
                buffer_.append("\\r");
                break;
            case '\b':
                buffer_.append("\\b");
                break;
            case '\f':
                buffer_.append("\\f");
                break;
            default: {
                static constexpr char hex[] = "0123456789abcdef";
                const char escape[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
                buffer_.append(escape, sizeof escape);
            }
            }
        }
        buffer_.append(bytes.data() + plain, bytes.size() - plain);
        buffer_.push_back('"');
    }
    bool flush() {
        if (ok_ && !buffer_.empty()) ok_ = sink_(buffer_);
        buffer_.clear();
        return ok_;
    }

private:
    // Held by reference, so the sink must outlive this object.
    const StorageExportWriter::Sink& sink_;
    std::string buffer_;
    bool ok_ = true;
};

bool isFolder(StorageKind kind) { return kind == StorageKind::directory || kind == StorageKind::package; }

} // namespace

bool StorageExportWriter::write(const StorageInventory& inventory, const StorageExportMetadata& metadata,
                                const Sink& sink) {
    const std::int64_t count = inventory.nodeCount();

    // Hard links: the scan sized the first one met and left the others at zero; the
    // export gives every link of a group the same sizes and marks them, so that readers
    // count each group once. Groups are few, so only their members are looked up.
    std::unordered_map<StorageIdentity, LinkGroup> links;
    // Two passes: this one notes each identity that has a link left at zero, the next counts every
    // non-folder node with that identity, the sized one included. One sized link and two at zero
    // give a count of 3, which is the links in this scan and not the file system's own link count.
    for (std::int64_t id = 0; id < count; ++id)
        if (inventory.isCountedElsewhere(id))
            if (auto identity = inventory.identity(id)) links[*identity].count = 0;
    if (!links.empty()) {
        for (std::int64_t id = 0; id < count; ++id) {
            if (isFolder(inventory.kind(id))) continue;
            auto identity = inventory.identity(id);
            if (!identity) continue;
            auto found = links.find(*identity);
            if (found == links.end()) continue;
            ++found->second.count;
            if (!inventory.isCountedElsewhere(id)) {
                found->second.logical = inventory.bytes(id, StorageMetric::logical);
                found->second.allocated = inventory.bytes(id, StorageMetric::allocated);
            }
        }
    }
    // The reason stored for a node, for the ones the inventory kept.
    std::unordered_map<std::int64_t, StorageIssueReason> reasons;
    // emplace keeps the first reason listed for a node and ignores later ones.
    for (const StorageIssue& issue : inventory.issues()) reasons.emplace(issue.nodeID, issue.reason);

    Output out(sink);
    out.text("[1,2,{\"progname\":");
    out.string(metadata.program);
    out.text(",\"progver\":");
    out.string(metadata.version);
    if (metadata.timestamp) {
        out.text(",\"timestamp\":");
        out.signedNumber(*metadata.timestamp);
    }
    if (!metadata.host.empty()) {
        out.text(",\"host\":");
        out.string(metadata.host);
    }
    out.text("},\n");

    // A folder whose array is still open, with the device its children inherit.
    struct Open {
        std::int64_t id;
        std::uint64_t device;
    };
    std::vector<Open> open;
    for (std::int64_t id = 0; id < count; ++id) {
        const std::optional<std::int64_t> parent = inventory.parentID(id);
        // Close folders until the top of the stack is this node's parent. With root 0, folder 1,
        // file 2 inside it and file 3 in the root, node 3 closes folder 1 and leaves the root
        // open. An empty folder is closed the same way by the node after it.
        while (!open.empty() && (!parent || open.back().id != *parent)) {
            out.text("]");
            open.pop_back();
        }
        const StorageKind kind = inventory.kind(id);
        const bool folder = isFolder(kind);
        if (id > 0) out.text(",\n");
        out.text(folder ? "[{\"name\":" : "{\"name\":");
        // The root carries its whole path, the others just their entry name. The view of the
        // temporary path lasts until the call returns.
        out.string(id == 0 ? std::string_view(inventory.url(0)) : inventory.name(id));

        const std::optional<StorageIdentity> identity = inventory.identity(id);
        const LinkGroup* group = nullptr;
        if (identity && !folder && !links.empty()) {
            auto found = links.find(*identity);
            if (found != links.end()) group = &found->second;
        }
        if (!folder) {
            const std::uint64_t logical = group ? group->logical : inventory.bytes(id, StorageMetric::logical);
            const std::uint64_t allocated = group ? group->allocated : inventory.bytes(id, StorageMetric::allocated);
            if (logical != 0) {
                out.text(",\"asize\":");
                out.number(logical);
            }
            if (allocated != 0) {
                out.text(",\"dsize\":");
                out.number(allocated);
            }
        }
        // The device is written only where it differs from the enclosing folder's. Under a root on
        // device 5, a folder on 7 writes 7 and its children on 7 write nothing. A node without an
        // identity passes the inherited value on.
        std::uint64_t device = open.empty() ? 0 : open.back().device;
        if (identity && (id == 0 || identity->device != device)) {
            device = identity->device;
            out.text(",\"dev\":");
            out.number(device);
        }
        if (group) {
            out.text(",\"ino\":");
            out.number(identity->inode);
            out.text(",\"hlnkc\":true,\"nlink\":");
            out.number(group->count);
        }
        if (kind == StorageKind::symbolicLink || kind == StorageKind::other) out.text(",\"notreg\":true");
        if (auto modified = inventory.modifiedSeconds(id)) {
            out.text(",\"mtime\":");
            out.signedNumber(*modified);
        }
        // A stored reason decides first; completeness is consulted only for nodes without one.
        auto reason = reasons.find(id);
        if (reason != reasons.end() && reason->second == StorageIssueReason::otherVolume) {
            out.text(",\"excluded\":\"othfs\"");
        } else if (reason != reasons.end() && reason->second == StorageIssueReason::excluded) {
            out.text(",\"excluded\":\"pattern\"");
        } else if (kind == StorageKind::unavailable || reason != reasons.end()) {
            out.text(",\"read_error\":true");
        } else if (!inventory.isComplete(id)) {
            // Beyond the issues kept: incomplete with every child complete means the
            // node itself is where the scan stopped.
            bool below = false;
            // If a child is incomplete too, the mark is left to the nodes further down. An
            // incomplete file has no children and is marked itself.
            for (std::int64_t child : inventory.children(id)) below = below || !inventory.isComplete(child);
            if (!below) out.text(",\"read_error\":true");
        }
        out.text("}");
        // Pushed after its describing object is closed, so the nodes that follow become further
        // elements of its array.
        if (folder) open.push_back({id, device});
        if (!out.ok()) return false;
    }
    // The last node's open ancestors have no later node to close them; the bracket after the loop
    // ends the outermost array.
    for (std::size_t i = 0; i < open.size(); ++i) out.text("]");
    out.text("]\n");
    return out.flush();
}

bool StorageExportWriter::writeFile(const StorageInventory& inventory, const StorageExportMetadata& metadata,
                                    const std::string& path) {
    // Written beside the target and renamed over it once complete, so a failed export
    // leaves no half file under the chosen name.
    std::string temporary = path + ".partial-XXXXXX";
    // mkostemp replaces the X's in the string itself, so `temporary` holds the real name for the
    // rename and the unlink.
    int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) return false;
    ::fchmod(descriptor, 0644);
    bool written = write(inventory, metadata, [descriptor](std::string_view bytes) {
        while (!bytes.empty()) {
            // One call may take only part of the piece, so the loop goes on with the rest and
            // repeats a call interrupted by a signal.
            ssize_t n = ::write(descriptor, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    });
    // Kept before close(), which may overwrite the errno of a failed write.
    int saved = errno;
    // Some file systems report a failed write only at close, so that counts as failure too; an
    // earlier error keeps precedence.
    if (::close(descriptor) != 0 && written) {
        written = false;
        saved = errno;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    // `written` still being true here means the rename failed, so errno is the rename's.
    if (written) saved = errno;
    ::unlink(temporary.c_str());
    errno = saved;
    return false;
}

} // namespace quarno
