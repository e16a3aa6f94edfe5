#include "FuzzRule.h"

#include "QuarnoPlatform/SoftwareUpdate/StrictBase64.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = QString::fromUtf8(bytes);
    // Only the one standard spelling of some bytes decodes.
    if (const auto decoded = quarno::decodeStrictBase64(text))
        FUZZ_RULE(QString::fromLatin1(decoded->toBase64()) == text);
    // And every standard spelling does.
    const auto again = quarno::decodeStrictBase64(QString::fromLatin1(bytes.toBase64()));
    FUZZ_RULE(again && *again == bytes);
    return 0;
}
