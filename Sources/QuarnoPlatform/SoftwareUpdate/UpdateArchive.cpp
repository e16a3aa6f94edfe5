/*
 * Unpacks a gzip-compressed tar in two passes over the same bytes and then checks the result on
 * the disk. The first pass, survey, reads the headers and all the data without writing, so a bad
 * archive is refused while the staging folder is still untouched. The second, in extract, judges
 * each header again and writes the entry. Both share headerRefusal and readData, but each opens
 * its own reader and keeps its own Pass. checkTree comes last because only the finished tree shows
 * where links really lead. Failures travel as an optional Refusal, where no value means success.
 */
#include "QuarnoPlatform/SoftwareUpdate/UpdateArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>

#include <memory>

namespace quarno::UpdateArchive {

namespace {

using Kind = Refusal::Kind;

struct ReadFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteFree {
    void operator()(archive* a) const { archive_write_free(a); }
};

Refusal refused(Kind kind, const QString& detail) { return {kind, detail}; }

// A null flag means the caller offers no way to cancel. Relaxed order is enough, since only the
// flag's own value matters here.
bool stopped(const std::atomic<bool>* cancelled) { return cancelled && cancelled->load(std::memory_order_relaxed); }

Refusal cancellation() { return refused(Kind::cancelled, QStringLiteral("cancelled")); }

// The library's words, with the staging folder (a path of this machine) taken out.
QString libraryText(archive* a, const QString& root = {}) {
    QString text = QString::fromUtf8(archive_error_string(a));
    if (!root.isEmpty()) text.replace(root + u'/', QString());
    return text.isEmpty() ? QStringLiteral("unknown library error") : text;
}

// "./a/b" → "a/b"; none for absolute paths, empty paths and any ".." component.
std::optional<QString> relativePath(const char* raw) {
    if (!raw || !*raw) return std::nullopt;
    const QString path = QString::fromUtf8(raw);
    if (path.startsWith(u'/')) return std::nullopt;
    QStringList kept;
    // Empty parts and "." vanish, so "a//./b/" becomes "a/b" and a path has one spelling;
    // belowLink relies on that when it compares paths.
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..") return std::nullopt;
        if (part != u".") kept.push_back(part);
    }
    if (kept.isEmpty()) return QString(); // the root folder itself
    return kept.join(u'/');
}

// Gives "a/b" for "a/b/c" and an empty string for "a", which linkStaysInside takes as depth 0.
QString parentOf(const QString& relative) {
    const qsizetype slash = relative.lastIndexOf(u'/');
    return slash < 0 ? QString() : relative.left(slash);
}

// What one pass over the headers has seen so far.
struct Pass {
    qint64 entries = 0;
    qint64 declaredBytes = 0;
    QSet<QString> links;
};

// Judges the type and mode of one entry. Hard links are tested first because such an entry can
// carry the type of a regular file and would pass the switch.
std::optional<Refusal> refusal(archive_entry* entry, const QString& path) {
    if (archive_entry_hardlink(entry)) return refused(Kind::hardLink, QStringLiteral("hard link: %1").arg(path));
    const mode_t mode = archive_entry_mode(entry);
    if (mode & (S_ISUID | S_ISGID)) return refused(Kind::setuidBit, QStringLiteral("setuid or setgid: %1").arg(path));
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
        return std::nullopt;
    case AE_IFLNK: {
        const char* target = archive_entry_symlink(entry);
        // A target is relative to the link's own folder, so "bin/x" may point to "../lib" while
        // "x" may not. Whether the target exists is left to checkTree, since its entry may come
        // later in the archive.
        if (!target || !*target || !linkStaysInside(parentOf(path), QString::fromUtf8(target)))
            return refused(Kind::linkOutside,
                           QStringLiteral("link leaves its folder: %1 -> %2").arg(path, QString::fromUtf8(target)));
        return std::nullopt;
    }
    default:
        return refused(Kind::specialFile, QStringLiteral("special file: %1").arg(path));
    }
}

// An entry below one of the archive's own links would be written wherever the link leads.
std::optional<Refusal> belowLink(const Pass& pass, const QString& path) {
    // Tests each parent but not the path itself: for "a/b/c" it looks up "a" and then "a/b". The
    // set holds only links that came earlier in the archive.
    for (qsizetype slash = path.indexOf(u'/'); slash > 0; slash = path.indexOf(u'/', slash + 1)) {
        if (pass.links.contains(path.left(slash)))
            return refused(Kind::writesThroughLink, QStringLiteral("entry below a link: %1").arg(path));
    }
    return std::nullopt;
}

// Reads an entry's data block by block, all of it inflated, so that a cancel is seen
// between blocks; writes it when there is a `writer`.
std::optional<Refusal> readData(archive* reader, archive* writer, la_int64_t declaredSize, const QString& root,
                                const std::atomic<bool>* cancelled) {
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        if (stopped(cancelled)) return cancellation();
        const int status = archive_read_data_block(reader, &block, &size, &offset);
        if (status == ARCHIVE_EOF) return std::nullopt;
        if (status != ARCHIVE_OK) return refused(Kind::damaged, libraryText(reader));
        // headerRefusal adds up declared sizes only, so this test ties the real data to that sum.
        // With 10 bytes declared, a block of 4 at offset 8 would end at 12 and is refused.
        if (offset < 0 || offset + static_cast<la_int64_t>(size) > declaredSize)
            return refused(Kind::damaged, QStringLiteral("an entry holds more data than it declares"));
        if (writer && archive_write_data_block(writer, block, size, offset) != ARCHIVE_OK)
            return refused(Kind::cannotWrite, libraryText(writer, root));
    }
}

bool isGzip(const unsigned char* data, std::size_t size) {
    return size >= 3 && data[0] == 0x1f && data[1] == 0x8b && data[2] == 0x08;
}

// A reader that knows gzip and tar alone, so no other format can even be recognised.
std::unique_ptr<archive, ReadFree> openReader(const unsigned char* data, std::size_t size,
                                              std::optional<Refusal>& error) {
    std::unique_ptr<archive, ReadFree> reader(archive_read_new());
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_tar(reader.get());
    // libarchive reads straight from this buffer, so it must stay alive and unchanged while the
    // reader is in use.
    if (archive_read_open_memory(reader.get(), data, size) != ARCHIVE_OK) {
        // Opening already looks for the format: gzip around no tar at all (cpio, mtree,
        // anything) fails with EILSEQ, libarchive's file-format error on Linux.
        const bool format = archive_errno(reader.get()) == EILSEQ;
        error = refused(format ? Kind::wrongFormat : Kind::damaged, libraryText(reader.get()));
        return nullptr;
    }
    return reader;
}

// The tar reader also takes old V7 and GNU headers (GNU brings sparse and long-name
// extensions of its own); only ustar and pax count, and only under gzip.
std::optional<Refusal> formatRefusal(archive* reader) {
    // libarchive counts the plain input as a filter of its own, so gzip alone gives 2, an
    // uncompressed tar 1 and gzip inside gzip 3.
    const bool gzipOnly = archive_filter_count(reader) == 2 && archive_filter_code(reader, 0) == ARCHIVE_FILTER_GZIP;
    const int format = archive_format(reader);
    const bool posixTar = format == ARCHIVE_FORMAT_TAR_USTAR || format == ARCHIVE_FORMAT_TAR_PAX_INTERCHANGE ||
                          format == ARCHIVE_FORMAT_TAR_PAX_RESTRICTED;
    if (!gzipOnly || !posixTar)
        return refused(Kind::wrongFormat, QStringLiteral("format %1 (%2 filters)")
                                              .arg(QString::fromUtf8(archive_format_name(reader)))
                                              .arg(archive_filter_count(reader)));
    return std::nullopt;
}

// Everything that can be judged from the headers, for one entry.
std::optional<Refusal> headerRefusal(archive* reader, archive_entry* entry, Pass& pass, const Limits& limits) {
    if (++pass.entries > limits.maximumEntries)
        return refused(Kind::tooManyEntries, QStringLiteral("more than %1 entries").arg(limits.maximumEntries));
    // The format is known only once a header has been read, so it is judged here and not in
    // openReader. Testing it for each entry also covers headers that change kind midway.
    if (auto why = formatRefusal(reader)) return why;
    const auto path = relativePath(archive_entry_pathname(entry));
    if (!path)
        return refused(
            Kind::pathOutside,
            QStringLiteral("path outside its folder: %1").arg(QString::fromUtf8(archive_entry_pathname(entry))));
    if (auto why = refusal(entry, *path)) return why;
    if (auto why = belowLink(pass, *path)) return why;
    if (archive_entry_sparse_count(entry) > 0)
        return refused(Kind::sparseFile, QStringLiteral("sparse file: %1").arg(*path));
    // A size that is not set counts as 0; in the survey, readData then refuses any data the entry
    // turns out to hold.
    const la_int64_t size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    // Comparing with what is left avoids a sum that could overflow: with a limit of 100 and 60
    // already declared, 40 passes and 41 is refused.
    if (size < 0 || size > limits.maximumBytes - pass.declaredBytes)
        return refused(Kind::tooLarge,
                       QStringLiteral("declares more than %1 bytes, at %2").arg(limits.maximumBytes).arg(*path));
    pass.declaredBytes += size;
    if (archive_entry_filetype(entry) == AE_IFLNK) pass.links.insert(*path);
    return std::nullopt;
}

// Reads the whole archive and writes nothing. Inflating all the data here finds a truncated or
// damaged stream before the staging folder is touched, at the cost of inflating it twice.
std::optional<Refusal> survey(const unsigned char* data, std::size_t size, const Limits& limits,
                              const std::atomic<bool>* cancelled) {
    std::optional<Refusal> error;
    auto reader = openReader(data, size, error);
    if (!reader) return error;
    Pass pass;
    archive_entry* entry = nullptr;
    for (;;) {
        if (stopped(cancelled)) return cancellation();
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK) return refused(Kind::damaged, libraryText(reader.get()));
        if (auto why = headerRefusal(reader.get(), entry, pass, limits)) return why;
        if (auto why = readData(reader.get(), nullptr, archive_entry_size(entry), {}, cancelled)) return why;
    }
    if (pass.entries == 0) return refused(Kind::empty, QStringLiteral("no entries"));
    return std::nullopt;
}

// Where following a link ends. Dangling also covers a path that runs on through something that is
// not a folder.
enum class LinkEnd { inside, outside, dangling, loop };

// Follows `start` (a path below `root`) component by component, through every link on
// the way, the way path lookup does: ".." after a link goes up from where the link led.
LinkEnd resolve(const QString& root, const QString& start) {
    constexpr int maximumLinks = 40; // the kernel's own limit
    // pending holds the parts still to walk, resolved the real path walked so far. For "a/l" with
    // l leading to "../b", the link's own name is dropped, pending becomes ".." and "b", and
    // resolved goes from "a" to empty to "b".
    QStringList pending = start.split(u'/', Qt::SkipEmptyParts);
    QStringList resolved;
    int links = 0;
    while (!pending.isEmpty()) {
        const QString part = pending.takeFirst();
        if (part == u".") continue;
        if (part == u"..") {
            // Going up from the root means leaving it, even if later parts would come back in.
            if (resolved.isEmpty()) return LinkEnd::outside;
            resolved.removeLast();
            continue;
        }
        resolved.push_back(part);
        const QByteArray native = QFile::encodeName(root + u'/' + resolved.join(u'/'));
        struct stat info {};
        if (::lstat(native.constData(), &info) != 0) return LinkEnd::dangling;
        if (S_ISLNK(info.st_mode)) {
            // Each link followed counts, repeats included, so two links that point at each other
            // end here at the 41st step instead of running forever.
            if (++links > maximumLinks) return LinkEnd::loop;
            QByteArray buffer(PATH_MAX, '\0');
            const ssize_t n = ::readlink(native.constData(), buffer.data(), static_cast<std::size_t>(buffer.size()));
            if (n <= 0 || n >= buffer.size() || buffer.startsWith('/')) return LinkEnd::outside;
            resolved.removeLast();
            // The target's parts go in front of the rest, since what follows the link is looked up
            // below the place it leads to.
            pending = QString::fromUtf8(buffer.left(n)).split(u'/', Qt::SkipEmptyParts) + pending;
        } else if (!pending.isEmpty() && !S_ISDIR(info.st_mode)) {
            return LinkEnd::dangling;
        }
    }
    return LinkEnd::inside;
}

} // namespace

// The marks and the lookup must use the same context, "UpdateArchive", or a translation is not
// found. Without a default in the switch, compilers can warn when a new kind has no sentence; the
// return after it serves values outside the enum.
QString Refusal::sentence() const {
    const auto text = [](const char* source) { return QCoreApplication::translate("UpdateArchive", source); };
    switch (kind) {
    case Kind::damaged:
        return text(QT_TRANSLATE_NOOP("UpdateArchive", "The update could not be read: it is damaged or incomplete."));
    case Kind::wrongFormat:
        return text(QT_TRANSLATE_NOOP("UpdateArchive", "The update is not in the format this app installs."));
    case Kind::pathOutside:
        return text(QT_TRANSLATE_NOOP("UpdateArchive",
                                      "The update holds a file that would be placed outside the app's folder."));
    case Kind::linkOutside:
        return text(QT_TRANSLATE_NOOP("UpdateArchive", "The update holds a link that leaves the app's folder."));
    case Kind::linkDangling:
        return text(QT_TRANSLATE_NOOP("UpdateArchive", "The update holds a link to something that does not exist."));
    case Kind::linkLoop:
        return text(QT_TRANSLATE_NOOP("UpdateArchive", "The update holds links that lead round in a loop."));
    case Kind::writesThroughLink:
        return text(
            QT_TRANSLATE_NOOP("UpdateArchive", "The update holds a file that would be written through a link."));
    case Kind::hardLink:
        return text(QT_TRANSLATE_NOOP("UpdateArchive", "The update holds a hard link, which updates may not contain."));
    case Kind::setuidBit:
        return text(
            QT_TRANSLATE_NOOP("UpdateArchive", "The update holds a file that would run with other rights than yours."));
    case Kind::specialFile:
        return text(QT_TRANSLATE_NOOP("UpdateArchive", "The update holds a device or another special file."));
    case Kind::sparseFile:
        return text(
            QT_TRANSLATE_NOOP("UpdateArchive", "The update holds a sparse file, which updates may not contain."));
    case Kind::tooManyEntries:
        return text(QT_TRANSLATE_NOOP("UpdateArchive", "The update holds more files than an update may."));
    case Kind::tooLarge:
        return text(QT_TRANSLATE_NOOP("UpdateArchive", "The update would take more space than an update may."));
    case Kind::empty:
        return text(QT_TRANSLATE_NOOP("UpdateArchive", "The update is empty."));
    case Kind::cannotWrite:
        return text(QT_TRANSLATE_NOOP("UpdateArchive", "The update could not be unpacked: the disk may be full."));
    case Kind::cancelled:
        return text(QT_TRANSLATE_NOOP("UpdateArchive", "The update was cancelled."));
    }
    return text(QT_TRANSLATE_NOOP("UpdateArchive", "The update could not be read: it is damaged or incomplete."));
}

// Counts folders below the root and fails the moment the count drops under zero. From "a/b" the
// target "../../c" goes 2, 1, 0, 1 and passes; "../../../a" reaches -1 and is refused, although
// its last part goes down again.
bool linkStaysInside(const QString& linkFolder, const QString& target) {
    if (target.isEmpty() || target.startsWith(u'/')) return false;
    qsizetype depth = linkFolder.isEmpty() ? 0 : linkFolder.split(u'/', Qt::SkipEmptyParts).size();
    for (const QString& part : target.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".") continue;
        if (part == u"..") {
            if (--depth < 0) return false;
        } else {
            ++depth;
        }
    }
    return true;
}

// The order matters: the cheap gzip test, then the full survey, and only then the first write. A
// failure after the survey can leave a partly filled folder.
std::optional<Refusal> extract(const unsigned char* data, std::size_t size, const QString& destination,
                               const Limits& limits, const std::atomic<bool>* cancelled) {
    // Resolved first because the secure symlink option would also refuse a link in the path of the
    // staging folder itself. A missing folder gives an empty string.
    const QString root = QFileInfo(destination).canonicalFilePath();
    if (root.isEmpty()) return refused(Kind::cannotWrite, QStringLiteral("the staging folder is missing"));
    if (!isGzip(data, size)) return refused(Kind::wrongFormat, QStringLiteral("not gzip-compressed"));
    if (auto why = survey(data, size, limits, cancelled)) return why;

    std::optional<Refusal> error;
    auto reader = openReader(data, size, error);
    if (!reader) return error;
    std::unique_ptr<archive, WriteFree> writer(archive_write_disk_new());
    // Paths are made absolute below the canonical staging folder ourselves, after refusing
    // absolute entries; libarchive's own checks still refuse ".." and writing through links.
    archive_write_disk_set_options(
        writer.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_TIME);
    Pass pass;
    archive_entry* entry = nullptr;
    for (;;) {
        if (stopped(cancelled)) return cancellation();
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK) return refused(Kind::damaged, libraryText(reader.get()));
        // The same bytes as the survey, judged again: nothing rests on the two passes agreeing.
        if (auto why = headerRefusal(reader.get(), entry, pass, limits)) return why;
        const QString path = *relativePath(archive_entry_pathname(entry));
        if (path.isEmpty()) continue; // the archive's own "./"

        const QByteArray target = QFile::encodeName(root + u'/' + path);
        archive_entry_set_pathname(entry, target.constData());
        // Keeps only the read, write and execute bits; the sticky bit is dropped, while setuid and
        // setgid were already refused above.
        archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
            return refused(Kind::cannotWrite, libraryText(writer.get(), root));
        if (archive_entry_size(entry) > 0) {
            if (auto why = readData(reader.get(), writer.get(), archive_entry_size(entry), root, cancelled)) return why;
        }
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
            return refused(Kind::cannotWrite, libraryText(writer.get(), root));
    }
    // Closing applies what the writer put off, such as folder times, so it has to happen before
    // checkTree reads the tree.
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        return refused(Kind::cannotWrite, libraryText(writer.get(), root));
    return checkTree(root, cancelled);
}

// Walks everything below root and stops at the first fault. lstat judges a link itself, and the
// iterator lists links to folders without entering them, so the walk does not leave root.
std::optional<Refusal> checkTree(const QString& root, const std::atomic<bool>* cancelled) {
    const QString base = QFileInfo(root).canonicalFilePath();
    if (base.isEmpty()) return refused(Kind::cannotWrite, QStringLiteral("the staging folder is missing"));
    // Hidden lists dot files, and System lists broken links and special files, which the iterator
    // would otherwise leave out and the checks below would not see.
    QDirIterator it(base, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (stopped(cancelled)) return cancellation();
        const QString path = it.next();
        // Drops the base and its slash: with the base "/t/s", the path "/t/s/a/b" is cut at 5 and
        // leaves "a/b".
        const QString relative = path.mid(base.size() + 1);
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            return refused(Kind::cannotWrite, QStringLiteral("unpacked entry unreadable: %1").arg(relative));
        if (info.st_mode & (S_ISUID | S_ISGID))
            return refused(Kind::setuidBit, QStringLiteral("unpacked setuid or setgid: %1").arg(relative));
        if (S_ISLNK(info.st_mode)) {
            // Catches what the text check in refusal passes. If "p/q/r" leads to "../..", a link
            // "s" to "p/q/r/.." ends at depth 2 as text, but on the disk it goes up from the root.
            switch (resolve(base, relative)) {
            case LinkEnd::inside:
                break;
            case LinkEnd::outside:
                return refused(Kind::linkOutside, QStringLiteral("unpacked link leaves its folder: %1").arg(relative));
            case LinkEnd::dangling:
                return refused(Kind::linkDangling, QStringLiteral("unpacked link leads nowhere: %1").arg(relative));
            case LinkEnd::loop:
                return refused(Kind::linkLoop, QStringLiteral("unpacked links loop: %1").arg(relative));
            }
        } else if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
            return refused(Kind::specialFile, QStringLiteral("unpacked special file: %1").arg(relative));
        }
    }
    return std::nullopt;
}

} // namespace quarno::UpdateArchive
