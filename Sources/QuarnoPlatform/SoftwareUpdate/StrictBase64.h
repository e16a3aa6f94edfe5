#pragma once

#include <QByteArray>
#include <QStringView>

#include <optional>

namespace quarno {

// Standard base64 as written, nothing tolerated: the standard alphabet only, `=` padding
// only at the end, a length that is a multiple of four, no white space or line breaks.
std::optional<QByteArray> decodeStrictBase64(QStringView text);

} // namespace quarno
