#include "UpdateTestSupport/TestArchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace quarno::testing {

namespace {

la_ssize_t append(archive*, void* data, const void* buffer, size_t size) {
    static_cast<QByteArray*>(data)->append(static_cast<const char*>(buffer), static_cast<qsizetype>(size));
    return static_cast<la_ssize_t>(size);
}

} // namespace

QByteArray TestArchive::bytes() const {
    QByteArray out;
    archive* writer = archive_write_new();
    switch (format) {
    case Format::posixTarGzip:
        archive_write_add_filter_gzip(writer);
        archive_write_set_format_pax_restricted(writer);
        break;
    case Format::posixTar:
        archive_write_set_format_pax_restricted(writer);
        break;
    case Format::gnuTarGzip:
        archive_write_add_filter_gzip(writer);
        archive_write_set_format_gnutar(writer);
        break;
    case Format::cpioGzip:
        archive_write_add_filter_gzip(writer);
        archive_write_set_format_cpio_newc(writer);
        break;
    case Format::zip:
        archive_write_set_format_zip(writer);
        break;
    case Format::mtreeGzip:
        archive_write_add_filter_gzip(writer);
        archive_write_set_format_mtree(writer);
        break;
    }
    archive_write_set_bytes_in_last_block(writer, 1);
    archive_write_open(writer, &out, nullptr, append, nullptr);
    for (const Entry& e : entries) {
        archive_entry* entry = archive_entry_new();
        const QByteArray path = e.path.toUtf8();
        archive_entry_set_pathname(entry, path.constData());
        archive_entry_set_perm(entry, static_cast<mode_t>(e.mode));
        switch (e.kind) {
        case Kind::file:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, e.content.size());
            break;
        case Kind::folder:
            archive_entry_set_filetype(entry, AE_IFDIR);
            break;
        case Kind::symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.content.constData());
            break;
        case Kind::hardlink:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink(entry, e.content.constData());
            break;
        case Kind::characterDevice:
            archive_entry_set_filetype(entry, AE_IFCHR);
            archive_entry_set_rdev(entry, makedev(1, 3));
            break;
        case Kind::fifo:
            archive_entry_set_filetype(entry, AE_IFIFO);
            break;
        case Kind::sparseFile:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, e.sparseSize);
            archive_entry_sparse_add_entry(entry, e.sparseSize - e.content.size(), e.content.size());
            break;
        }
        archive_write_header(writer, entry);
        if ((e.kind == Kind::file || e.kind == Kind::sparseFile) && !e.content.isEmpty())
            archive_write_data(writer, e.content.constData(), static_cast<std::size_t>(e.content.size()));
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    return out;
}

} // namespace quarno::testing
