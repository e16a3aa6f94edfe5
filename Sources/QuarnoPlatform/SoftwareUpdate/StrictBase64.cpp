/*
 * Decodes base64 only if encoding the result again gives back the very same text, after cheap
 * checks of length and alphabet.
 */
#include "QuarnoPlatform/SoftwareUpdate/StrictBase64.h"

#include <QString>

namespace quarno {

namespace {

bool isAlphabet(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' || u == '/';
}

} // namespace

std::optional<QByteArray> decodeStrictBase64(QStringView text) {
    if (text.size() % 4 != 0) return std::nullopt;
    qsizetype padding = 0;
    if (text.endsWith(u"==")) padding = 2;
    else if (text.endsWith(u'=')) padding = 1;
    const qsizetype body = text.size() - padding;
    // A stray = fails here: in "A===" two signs count as padding and the third lands in the body.
    // Text that passes is plain ASCII, so toLatin1 below loses nothing.
    for (qsizetype i = 0; i < body; ++i) {
        if (!isAlphabet(text[i])) return std::nullopt;
    }
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    // Non-canonical trailing bits ("QR==" for "A") decode too; refuse them by re-encoding.
    if (QString::fromLatin1(decoded.decoded.toBase64()) != text) return std::nullopt;
    return decoded.decoded;
}

} // namespace quarno
