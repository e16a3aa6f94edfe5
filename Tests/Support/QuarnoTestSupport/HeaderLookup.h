#pragma once

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <utility>

namespace quarno::test {

using HeaderPairs = QList<std::pair<QByteArray, QByteArray>>;

// The first header of that name (case-insensitive), or a null array.
inline QByteArray firstHeader(const HeaderPairs& headers, const QByteArray& name) {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

// Every header name as sent, lower-cased and sorted (repeats kept).
inline QList<QByteArray> sortedHeaderNames(const HeaderPairs& headers) {
    QList<QByteArray> names;
    for (const auto& header : headers) names.append(header.first.toLower());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace quarno::test
