#pragma once

#include <QString>

#include <string>

namespace quarno::TirelReadingTexts {

// The words shown for values the sampler passes on as it read them ("AC Power", "Warning",
// "Nominal", a battery's "health" attribute): the stored and compared values stay these
// English words, the views show them translated. A value none of these know is shown as it
// is, as plain text.
QString unavailable();
QString powerSource(const std::string& value);
QString pressure(const std::string& value);
QString thermalState(const std::string& value);
QString batteryCondition(const std::string& value);
QString coreCluster(const std::string& value);

} // namespace quarno::TirelReadingTexts
