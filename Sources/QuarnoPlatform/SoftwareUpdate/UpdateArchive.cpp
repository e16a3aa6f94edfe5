#include "QuarnoPlatform/SoftwareUpdate/UpdateArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <unistd.h>
#include <climits>

#include <memory>

namespace quarno::UpdateArchive {

namespace {

struct ReadFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteFree {
    void operator()(archive* a) const { archive_write_free(a); }
};

// "./a/b" → "a/b"; none for absolute paths, empty paths and any ".." component.
std::optional<QString> relativePath(const char* raw) {
    if (!raw || !*raw) return std::nullopt;
    const QString path = QString::fromUtf8(raw);
    if (path.startsWith(u'/')) return std::nullopt;
    QStringList kept;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..") return std::nullopt;
        if (part != u".") kept.push_back(part);
    }
    if (kept.isEmpty()) return QString(); // the root folder itself
    return kept.join(u'/');
}

QString parentOf(const QString& relative) {
    const qsizetype slash = relative.lastIndexOf(u'/');
    return slash < 0 ? QString() : relative.left(slash);
}

std::optional<QString> refusal(archive_entry* entry, const QString& path) {
    if (archive_entry_hardlink(entry)) return QStringLiteral("The update archive holds a hard link: %1").arg(path);
    const mode_t mode = archive_entry_mode(entry);
    if (mode & (S_ISUID | S_ISGID))
        return QStringLiteral("The update archive holds a setuid or setgid file: %1").arg(path);
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
        return std::nullopt;
    case AE_IFLNK: {
        const char* target = archive_entry_symlink(entry);
        if (!target || !*target || !linkStaysInside(parentOf(path), QString::fromUtf8(target)))
            return QStringLiteral("The update archive holds a link that leaves its folder: %1").arg(path);
        return std::nullopt;
    }
    default:
        return QStringLiteral("The update archive holds a special file: %1").arg(path);
    }
}

std::optional<QString> copyData(archive* reader, archive* writer, la_int64_t declaredSize) {
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int status = archive_read_data_block(reader, &block, &size, &offset);
        if (status == ARCHIVE_EOF) return std::nullopt;
        if (status != ARCHIVE_OK) return QString::fromUtf8(archive_error_string(reader));
        if (offset < 0 || offset + static_cast<la_int64_t>(size) > declaredSize)
            return QStringLiteral("The update archive holds more data than it declares.");
        if (archive_write_data_block(writer, block, size, offset) != ARCHIVE_OK)
            return QString::fromUtf8(archive_error_string(writer));
    }
}

bool isGzip(const unsigned char* data, std::size_t size) {
    return size >= 3 && data[0] == 0x1f && data[1] == 0x8b && data[2] == 0x08;
}

// A reader that knows gzip and tar alone, so no other format can even be recognised.
std::unique_ptr<archive, ReadFree> openReader(const unsigned char* data, std::size_t size, QString& error) {
    std::unique_ptr<archive, ReadFree> reader(archive_read_new());
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_tar(reader.get());
    if (archive_read_open_memory(reader.get(), data, size) != ARCHIVE_OK) {
        error = QString::fromUtf8(archive_error_string(reader.get()));
        return nullptr;
    }
    return reader;
}

// The tar reader also takes old V7 and GNU headers (GNU brings sparse and long-name
// extensions of its own); only ustar and pax count, and only under gzip.
std::optional<QString> formatRefusal(archive* reader) {
    const bool gzipOnly = archive_filter_count(reader) == 2 && archive_filter_code(reader, 0) == ARCHIVE_FILTER_GZIP;
    const int format = archive_format(reader);
    const bool posixTar = format == ARCHIVE_FORMAT_TAR_USTAR || format == ARCHIVE_FORMAT_TAR_PAX_INTERCHANGE ||
                          format == ARCHIVE_FORMAT_TAR_PAX_RESTRICTED;
    if (!gzipOnly || !posixTar) return QStringLiteral("The update is not a gzip-compressed POSIX tar archive.");
    return std::nullopt;
}

// Everything that can be judged from the headers, for one entry.
std::optional<QString> headerRefusal(archive* reader, archive_entry* entry, qint64& declaredBytes,
                                     const Limits& limits) {
    if (auto why = formatRefusal(reader)) return why;
    const auto path = relativePath(archive_entry_pathname(entry));
    if (!path) return QStringLiteral("The update archive holds a path outside its folder.");
    if (auto why = refusal(entry, *path)) return why;
    if (archive_entry_sparse_count(entry) > 0)
        return QStringLiteral("The update archive holds a sparse file: %1").arg(*path);
    const la_int64_t size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    if (size < 0 || size > limits.maximumBytes - declaredBytes)
        return QStringLiteral("The update archive unpacks to more than allowed.");
    declaredBytes += size;
    return std::nullopt;
}

std::optional<QString> survey(const unsigned char* data, std::size_t size, const Limits& limits) {
    QString error;
    auto reader = openReader(data, size, error);
    if (!reader) return error;
    qint64 entries = 0;
    qint64 declaredBytes = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK) return QString::fromUtf8(archive_error_string(reader.get()));
        if (++entries > limits.maximumEntries) return QStringLiteral("The update archive holds too many entries.");
        if (auto why = headerRefusal(reader.get(), entry, declaredBytes, limits)) return why;
        if (archive_read_data_skip(reader.get()) != ARCHIVE_OK)
            return QString::fromUtf8(archive_error_string(reader.get()));
    }
    if (entries == 0) return QStringLiteral("The update archive is empty.");
    return std::nullopt;
}

// Follows `start` (a path below `root`) component by component, through every link on
// the way, the way path lookup does: ".." after a link goes up from where the link led.
bool resolvesInside(const QString& root, const QString& start) {
    constexpr int maximumLinks = 40; // the kernel's own limit
    QStringList pending = start.split(u'/', Qt::SkipEmptyParts);
    QStringList resolved;
    int links = 0;
    while (!pending.isEmpty()) {
        const QString part = pending.takeFirst();
        if (part == u".") continue;
        if (part == u"..") {
            if (resolved.isEmpty()) return false;
            resolved.removeLast();
            continue;
        }
        resolved.push_back(part);
        const QByteArray native = QFile::encodeName(root + u'/' + resolved.join(u'/'));
        struct stat info {};
        if (::lstat(native.constData(), &info) != 0) return false;
        if (S_ISLNK(info.st_mode)) {
            if (++links > maximumLinks) return false;
            QByteArray buffer(PATH_MAX, '\0');
            const ssize_t n = ::readlink(native.constData(), buffer.data(), static_cast<std::size_t>(buffer.size()));
            if (n <= 0 || n >= buffer.size() || buffer.startsWith('/')) return false;
            resolved.removeLast();
            pending = QString::fromUtf8(buffer.left(n)).split(u'/', Qt::SkipEmptyParts) + pending;
        } else if (!pending.isEmpty() && !S_ISDIR(info.st_mode)) {
            return false;
        }
    }
    return true;
}

} // namespace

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

std::optional<QString> extract(const unsigned char* data, std::size_t size, const QString& destination,
                               const Limits& limits) {
    const QString root = QFileInfo(destination).canonicalFilePath();
    if (root.isEmpty()) return QStringLiteral("The staging folder is missing.");
    if (!isGzip(data, size)) return QStringLiteral("The update is not a gzip-compressed POSIX tar archive.");
    if (auto why = survey(data, size, limits)) return why;

    QString error;
    auto reader = openReader(data, size, error);
    if (!reader) return error;
    std::unique_ptr<archive, WriteFree> writer(archive_write_disk_new());
    // Paths are made absolute below the canonical staging folder ourselves, after refusing
    // absolute entries; libarchive's own checks still refuse ".." and writing through links.
    archive_write_disk_set_options(
        writer.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_TIME);
    qint64 declaredBytes = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK) return QString::fromUtf8(archive_error_string(reader.get()));
        // The same bytes as the survey, judged again: nothing rests on the two passes agreeing.
        if (auto why = headerRefusal(reader.get(), entry, declaredBytes, limits)) return why;
        const QString path = *relativePath(archive_entry_pathname(entry));
        if (path.isEmpty()) continue; // the archive's own "./"

        const QByteArray target = QFile::encodeName(root + u'/' + path);
        archive_entry_set_pathname(entry, target.constData());
        archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
            return QString::fromUtf8(archive_error_string(writer.get()));
        if (archive_entry_size(entry) > 0) {
            if (auto why = copyData(reader.get(), writer.get(), archive_entry_size(entry))) return why;
        }
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
            return QString::fromUtf8(archive_error_string(writer.get()));
    }
    if (archive_write_close(writer.get()) != ARCHIVE_OK) return QString::fromUtf8(archive_error_string(writer.get()));
    return checkTree(root);
}

std::optional<QString> checkTree(const QString& root) {
    const QString base = QFileInfo(root).canonicalFilePath();
    if (base.isEmpty()) return QStringLiteral("The staging folder is missing.");
    QDirIterator it(base, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(base.size() + 1);
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            return QStringLiteral("Could not read the unpacked update: %1").arg(relative);
        if (info.st_mode & (S_ISUID | S_ISGID))
            return QStringLiteral("The unpacked update holds a setuid or setgid file: %1").arg(relative);
        if (S_ISLNK(info.st_mode)) {
            if (!resolvesInside(base, relative))
                return QStringLiteral("The unpacked update holds a link that leaves its folder: %1").arg(relative);
        } else if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
            return QStringLiteral("The unpacked update holds a special file: %1").arg(relative);
        }
    }
    return std::nullopt;
}

} // namespace quarno::UpdateArchive
