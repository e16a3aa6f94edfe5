#pragma once

#include <QString>

#include <atomic>
#include <cstddef>
#include <optional>

namespace quarno::UpdateArchive {

struct Limits {
    qint64 maximumEntries = 100'000;
    qint64 maximumBytes = qint64(4) * 1024 * 1024 * 1024;
};

// Why an archive was refused. The kind picks the one sentence the user reads; the detail
// (names inside the archive and the library's own words, never a path of this machine)
// is for the log.
struct Refusal {
    enum class Kind {
        damaged,
        wrongFormat,
        pathOutside,
        linkOutside,
        linkDangling,
        linkLoop,
        writesThroughLink,
        hardLink,
        setuidBit,
        specialFile,
        sparseFile,
        tooManyEntries,
        tooLarge,
        empty,
        cannotWrite,
        cancelled,
    };
    Kind kind;
    QString detail;

    // The user's sentence for this kind.
    QString sentence() const;
};

// Unpacks an update into the existing empty folder `destination`. Updates ship in one
// format only, a gzip-compressed POSIX tar (ustar or pax headers, as `tar --format=posix
// -czf` writes); anything else is refused before a byte is written. The whole archive is
// read once without writing: only regular files, folders and relative symlinks are
// accepted; setuid or setgid bits, device nodes, FIFOs, hard links, sparse files, absolute
// paths, "..", entries below a link and more than `limits` are refused. Then it is
// unpacked and the tree is checked as it stands on the disk (`checkTree`). Returns why it
// was refused, or nothing on success; on failure the caller removes the folder. Slow for
// large archives: run it off the UI thread. When `cancelled` turns true it stops at the
// next block with the kind `cancelled`.
std::optional<Refusal> extract(const unsigned char* data, std::size_t size, const QString& destination,
                               const Limits& limits = {}, const std::atomic<bool>* cancelled = nullptr);

// Our own check of an unpacked tree, independent of the extractor: the same rules as
// above, read back from the disk, and every link followed through the tree as the kernel
// would follow it, through other links included: each step must stay inside and the
// link must lead to something that exists.
std::optional<Refusal> checkTree(const QString& root, const std::atomic<bool>* cancelled = nullptr);

// Whether a relative link target, seen from the folder `linkFolder` (relative to the
// root, "" for the root itself), stays inside the root when read as text alone. A first
// filter only: links it passes may still lead out through other links.
bool linkStaysInside(const QString& linkFolder, const QString& target);

} // namespace quarno::UpdateArchive
