#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace quarno::testing {

// An archive built in memory, hostile entries included; by default the format updates
// ship in, a gzip-compressed POSIX tar.
struct TestArchive {
    enum class Kind { file, folder, symlink, hardlink, characterDevice, fifo, sparseFile };
    enum class Format { posixTarGzip, posixTar, gnuTarGzip, cpioGzip, zip, mtreeGzip };
    struct Entry {
        QString path;
        Kind kind = Kind::file;
        QByteArray content; // file data (of a sparse file: its last bytes), or the link target
        int mode = 0644;
        qint64 sparseSize = 0; // the length a sparse file claims
    };
    std::vector<Entry> entries;
    Format format = Format::posixTarGzip;

    TestArchive& file(const QString& path, const QByteArray& content, int mode = 0644) {
        entries.push_back({path, Kind::file, content, mode});
        return *this;
    }
    TestArchive& add(Entry entry) {
        entries.push_back(std::move(entry));
        return *this;
    }
    QByteArray bytes() const;

    // A gzip-compressed ustar archive of files of zeros with these names and lengths, in
    // a few bytes per mebibyte (repeated gzip members), however large the files.
    static QByteArray zeroFilled(const std::vector<std::pair<QString, qint64>>& files);
};

} // namespace quarno::testing
