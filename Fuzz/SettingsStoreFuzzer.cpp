/*
 * Writes the input to a settings file, reads each top-level key through a store and copies the
 * stored values into a second, empty store. Both files are then opened again and must agree on
 * every typed reading. Input that is not a JSON object yields no keys, so the loops do nothing.
 */
#include "FuzzRule.h"
#include "QtFuzzApplication.h"

#include "QuarnoPlatform/SettingsStore.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstddef>
#include <cstdint>

// Input: the bytes of a settings file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using quarno::SettingsStore;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = quarno::fuzz::scratchFile(QStringLiteral("settings.json"), bytes);
    const QString copyPath = quarno::fuzz::scratchFile(QStringLiteral("copy.json"), {});

    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QStringList keys = document.isObject() ? document.object().keys() : QStringList();
    {
        // The inner scope destroys both stores before the files are reopened, so the comparison
        // below uses new store objects and not the ones that did the copying.
        SettingsStore store(path);
        SettingsStore copy(copyPath);
        for (const QString& key : keys) {
            // Settings keys never hold the separators QSettings gives a meaning.
            if (key.isEmpty() || key.contains(u'/') || key.contains(u'\\')) continue;
            const auto number = store.numberValue(key);
            if (number) FUZZ_RULE(std::isfinite(*number));
            // A flag may be stored as a real boolean or as the number 0 or 1; a value such as 2
            // must not read as a flag.
            if (const auto flag = store.boolValue(key)) {
                const QVariant value = store.value(key);
                FUZZ_RULE(value.typeId() == QMetaType::Bool || (number && (*number == 0 || *number == 1)));
            }
            if (store.stringValue(key)) FUZZ_RULE(!number);
            // The stored form is copied, not a typed reading, so a conversion here cannot hide a
            // difference.
            copy.setValue(key, store.storedValue(key));
        }
    }
    // What was read, written by the store and read again, reads the same.
    SettingsStore store(path);
    SettingsStore copy(copyPath);
    for (const QString& key : keys) {
        // The same keys are skipped as above, since they were never copied.
        if (key.isEmpty() || key.contains(u'/') || key.contains(u'\\')) continue;
        FUZZ_RULE(copy.boolValue(key) == store.boolValue(key));
        FUZZ_RULE(copy.numberValue(key) == store.numberValue(key));
        FUZZ_RULE(copy.stringValue(key) == store.stringValue(key));
    }
    return 0;
}
