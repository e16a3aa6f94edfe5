/*
 * Maps the English words of the readings to translated text by exact, case-sensitive comparison.
 * Most functions here try their own words first and hand the rest to asRead(), which knows only
 * "Unavailable" and otherwise returns the value unchanged. All translations share the context
 * "TirelReadings", and a comment tells apart equal words with different meanings.
 */
#include "QuarnoTirel/Views/TirelReadingTexts.h"

#include <QCoreApplication>

namespace quarno::TirelReadingTexts {

namespace {

// The common last step for values without a translation of their own, so that a missing reading is
// translated too while an unknown word still reaches the user.
QString asRead(const std::string& value) {
    if (value == "Unavailable") return unavailable();
    return QString::fromStdString(value);
}

} // namespace

QString unavailable() { return QCoreApplication::translate("TirelReadings", "Unavailable"); }

QString powerSource(const std::string& value) {
    if (value == "AC Power") return QCoreApplication::translate("TirelReadings", "AC Power");
    if (value == "Battery Power") return QCoreApplication::translate("TirelReadings", "Battery Power");
    if (value == "UPS Power") return QCoreApplication::translate("TirelReadings", "UPS Power");
    return asRead(value);
}

QString pressure(const std::string& value) {
    // The third argument is part of the lookup key: "Critical" also occurs as a thermal state and
    // can be translated differently there. Changing it here detaches the text from its existing
    // translations.
    if (value == "Normal") return QCoreApplication::translate("TirelReadings", "Normal", "memory pressure");
    if (value == "Warning") return QCoreApplication::translate("TirelReadings", "Warning", "memory pressure");
    if (value == "Critical") return QCoreApplication::translate("TirelReadings", "Critical", "memory pressure");
    return asRead(value);
}

QString thermalState(const std::string& value) {
    if (value == "Nominal") return QCoreApplication::translate("TirelReadings", "Nominal", "thermal state");
    if (value == "Fair") return QCoreApplication::translate("TirelReadings", "Fair", "thermal state");
    if (value == "Serious") return QCoreApplication::translate("TirelReadings", "Serious", "thermal state");
    if (value == "Critical") return QCoreApplication::translate("TirelReadings", "Critical", "thermal state");
    return asRead(value);
}

// The texts of the kernel's power-supply "health" attribute.
QString batteryCondition(const std::string& value) {
    // The macro only marks each pair for the translation tools and leaves the English text and its
    // comment in the table. The lookup happens on each call, so the result follows the translator
    // installed at that time. A new condition needs just one more entry.
    static const struct {
        const char* source;
        const char* comment;
    } known[] = {
        QT_TRANSLATE_NOOP3("TirelReadings", "Unknown", "battery condition"),
        QT_TRANSLATE_NOOP3("TirelReadings", "Good", "battery condition"),
        QT_TRANSLATE_NOOP3("TirelReadings", "Overheat", "battery condition"),
        QT_TRANSLATE_NOOP3("TirelReadings", "Dead", "battery condition"),
        QT_TRANSLATE_NOOP3("TirelReadings", "Over voltage", "battery condition"),
        QT_TRANSLATE_NOOP3("TirelReadings", "Unspecified failure", "battery condition"),
        QT_TRANSLATE_NOOP3("TirelReadings", "Cold", "battery condition"),
        QT_TRANSLATE_NOOP3("TirelReadings", "Watchdog timer expire", "battery condition"),
        QT_TRANSLATE_NOOP3("TirelReadings", "Safety timer expire", "battery condition"),
        QT_TRANSLATE_NOOP3("TirelReadings", "Over current", "battery condition"),
        QT_TRANSLATE_NOOP3("TirelReadings", "Calibration required", "battery condition"),
        QT_TRANSLATE_NOOP3("TirelReadings", "Warm", "battery condition"),
        QT_TRANSLATE_NOOP3("TirelReadings", "Cool", "battery condition"),
        QT_TRANSLATE_NOOP3("TirelReadings", "Hot", "battery condition"),
        QT_TRANSLATE_NOOP3("TirelReadings", "No battery", "battery condition"),
    };
    for (const auto& entry : known)
        if (value == entry.source) return QCoreApplication::translate("TirelReadings", entry.source, entry.comment);
    return asRead(value);
}

// The sampler names the groups of a hybrid processor; other groups carry the model name.
QString coreCluster(const std::string& value) {
    if (value == "Performance") return QCoreApplication::translate("TirelReadings", "Performance", "CPU cores");
    if (value == "Efficiency") return QCoreApplication::translate("TirelReadings", "Efficiency", "CPU cores");
    // This does not go through asRead(), so a group name outside the two above is shown exactly as
    // it came, even "Unavailable".
    return QString::fromStdString(value);
}

} // namespace quarno::TirelReadingTexts
