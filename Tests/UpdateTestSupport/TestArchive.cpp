/*
 * Produces archives as byte arrays in two ways. bytes() feeds the listed entries through
 * libarchive, whose output callback appends to a QByteArray. zeroFilled() writes ustar blocks by
 * hand and joins separately compressed gzip members, which a gzip reader unpacks as one continuous
 * stream; that is how one compressed mebibyte can stand for many.
 */
#include "UpdateTestSupport/TestArchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <zlib.h>

#include <cstring>

namespace quarno::testing {

namespace {

// Reports the full size as written; libarchive would take a smaller count as a partial write and a
// negative one as an error.
la_ssize_t append(archive*, void* data, const void* buffer, size_t size) {
    static_cast<QByteArray*>(data)->append(static_cast<const char*>(buffer), static_cast<qsizetype>(size));
    return static_cast<la_ssize_t>(size);
}

QByteArray gzipMember(const QByteArray& data) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // With room for the worst case, a single deflate call with Z_FINISH can complete the member;
    // the array is then cut to the length really produced.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// One ustar header block for a regular file.
QByteArray ustarHeader(const QString& name, qint64 size) {
    QByteArray block(512, '\0');
    // Copies text without a terminator: the block starts out zeroed, so the bytes after a short
    // field already end it.
    auto put = [&](int at, const QByteArray& text) {
        std::memcpy(block.data() + at, text.constData(), static_cast<std::size_t>(text.size()));
    };
    // The name field has 100 bytes; stopping at 99 keeps a closing NUL.
    put(0, name.toUtf8().left(99));
    put(100, "0000644");
    put(108, "0000000");
    put(116, "0000000");
    // Sizes are octal, padded to eleven digits: 1048576 becomes 00004000000.
    put(124, QByteArray::number(size, 8).rightJustified(11, '0'));
    put(136, "00000000000");
    // The checksum is defined over the header with its own field read as spaces, so these stand in
    // until the sum is known.
    put(148, "        ");
    block[156] = '0';
    // The explicit length of 8 keeps the NUL inside the literal and the version digits after it,
    // where a plain string conversion would stop at the NUL.
    put(257, QByteArray("ustar\0"
                        "00",
                        8));
    unsigned sum = 0;
    for (const char c : block) sum += static_cast<unsigned char>(c);
    // Comes after all the other fields, since a later change to the block would make the sum
    // wrong.
    put(148, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray(1, '\0') + " ");
    return block;
}

} // namespace

QByteArray TestArchive::zeroFilled(const std::vector<std::pair<QString, qint64>>& files) {
    constexpr qint64 mebibyte = 1024 * 1024;
    const QByteArray zeros = gzipMember(QByteArray(mebibyte, '\0'));
    QByteArray out;
    for (const auto& [name, size] : files) {
        out += gzipMember(ustarHeader(name, size));
        for (qint64 left = size; left > 0;) {
            if (left >= mebibyte) {
                out += zeros;
                left -= mebibyte;
            } else {
                // Tar data fills whole 512-byte blocks. For 1000 bytes left, 1000 % 512 is 488, so
                // 24 zeros are added to reach 1024; for exactly 512 the outer remainder makes the
                // padding 0. Full mebibytes are multiples of 512 and need none.
                out += gzipMember(QByteArray(left + (512 - left % 512) % 512, '\0'));
                left = 0;
            }
        }
    }
    out += gzipMember(QByteArray(1024, '\0')); // the end of the archive
    return out;
}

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
    // Keeps libarchive from padding the final output block to the full block size.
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
            // A hard link is a regular file entry with a link target; no size is set, as its
            // content field holds the target and not data.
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
        // For links the content was already used as the target, so file data is written just for
        // these two kinds.
        if ((e.kind == Kind::file || e.kind == Kind::sparseFile) && !e.content.isEmpty())
            archive_write_data(writer, e.content.constData(), static_cast<std::size_t>(e.content.size()));
        archive_entry_free(entry);
    }
    // Closing writes the end of the archive and flushes the compressor through append(), so out is
    // complete from here on.
    archive_write_close(writer);
    archive_write_free(writer);
    return out;
}

} // namespace quarno::testing
