#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace quarno::testing {

// A gzip-compressed tar archive built in memory, hostile entries included.
struct TestArchive {
    enum class Kind { file, folder, symlink, hardlink, characterDevice, fifo };
    struct Entry {
        QString path;
        Kind kind = Kind::file;
        QByteArray content; // file data, or the link target
        int mode = 0644;
    };
    std::vector<Entry> entries;

    TestArchive& file(const QString& path, const QByteArray& content, int mode = 0644) {
        entries.push_back({path, Kind::file, content, mode});
        return *this;
    }
    TestArchive& add(Entry entry) {
        entries.push_back(std::move(entry));
        return *this;
    }
    QByteArray bytes() const;
};

} // namespace quarno::testing
