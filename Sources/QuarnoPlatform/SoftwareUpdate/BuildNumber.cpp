/*
 * Parses dotted build numbers and orders them part by part. Parts are compared as text, so their
 * length is not bound by an integer type. Parsing lets through just digits with single dots
 * between them, which is why the comparison splits without checking again.
 */
#include "QuarnoPlatform/SoftwareUpdate/BuildNumber.h"

#include <QStringList>

namespace quarno {

namespace {

QStringView withoutLeadingZeros(QStringView part) {
    qsizetype start = 0;
    while (start < part.size() && part[start] == u'0') ++start;
    return part.mid(start);
}

// Without leading zeros the longer part is the larger number, and equal lengths order as text:
// "010" against "9" becomes "10" against "9" and gives 1. "0" and "000" both become empty, hence
// equal.
int compareComponents(QStringView a, QStringView b) {
    a = withoutLeadingZeros(a);
    b = withoutLeadingZeros(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

} // namespace

std::optional<BuildNumber> BuildNumber::parse(const QString& text) {
    if (text.isEmpty() || text.toUtf8().size() > maximumLength) return std::nullopt;
    bool expectDigit = true;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            expectDigit = false;
        } else if (c == u'.' && !expectDigit) {
            expectDigit = true;
        } else {
            return std::nullopt;
        }
    }
    if (expectDigit) return std::nullopt; // empty or ends with a dot
    return BuildNumber(text);
}

int BuildNumber::compare(const BuildNumber& a, const BuildNumber& b) {
    const auto left = QStringView(a.text_).split(u'.');
    const auto right = QStringView(b.text_).split(u'.');
    const qsizetype count = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < count; ++i) {
        // "1.4" against "1.4.10" reaches i = 2 as "0" against "10" and gives -1.
        const QStringView x = i < left.size() ? left[i] : QStringView(u"0");
        const QStringView y = i < right.size() ? right[i] : QStringView(u"0");
        const int order = compareComponents(x, y);
        if (order != 0) return order < 0 ? -1 : 1;
    }
    return 0;
}

} // namespace quarno
