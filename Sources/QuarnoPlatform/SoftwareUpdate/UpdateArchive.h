#pragma once

#include <QString>

#include <cstddef>
#include <optional>

namespace quarno::UpdateArchive {

struct Limits {
    qint64 maximumEntries = 100'000;
    qint64 maximumBytes = qint64(4) * 1024 * 1024 * 1024;
};

// Unpacks an archive (any format libarchive reads: tar, gzip, xz, zip, ...) into the
// existing empty folder `destination`. Only regular files, folders and relative symlinks
// that stay inside are accepted; setuid or setgid bits, device nodes, FIFOs, hard links,
// absolute paths and ".." are refused before anything of that entry is written. Returns
// why it was refused, or nothing on success. The folder is left as it is on failure.
std::optional<QString> extract(const unsigned char* data, std::size_t size, const QString& destination,
                               const Limits& limits = {});

// Our own check of an unpacked tree, independent of the extractor: the same rules as
// above, read back from the disk.
std::optional<QString> checkTree(const QString& root);

// Whether a relative link target, seen from the folder `linkFolder` (relative to the
// root, "" for the root itself), stays inside the root.
bool linkStaysInside(const QString& linkFolder, const QString& target);

} // namespace quarno::UpdateArchive
