#include "FuzzRule.h"
#include "QtFuzzApplication.h"

#include "QuarnoPlatform/BundleInfo.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

// Input: the bytes of Info.json.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    quarno::fuzz::scratchFile(QStringLiteral("Info.json"), bytes);
    const auto info = quarno::BundleInfo::load(quarno::fuzz::scratchFolder().path());
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // Keys only from a JSON object, exactly its keys; a string only from a JSON string.
    if (!document.isObject()) FUZZ_RULE(info.keys().isEmpty());
    else FUZZ_RULE(info.keys() == document.object().keys());
    for (const QString& key : info.keys()) FUZZ_RULE(info.string(key).has_value() == info.value(key).isString());
    FUZZ_RULE(info.identifier().has_value() == info.value(quarno::BundleInfo::identifierKey).isString());
    return 0;
}
