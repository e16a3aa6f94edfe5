#include "QuarnoTirel/Shell/TirelEnglishPlurals.h"

#include <cstring>

namespace quarno {

namespace {

struct Singular {
    const char* context;
    const char* plural;
    const char* singular;
};

constexpr Singular singulars[] = {
    {"TirelAlerts", "%1 has used %2 % CPU for %n minutes", "%1 has used %2 % CPU for %n minute"},
    {"TirelAlerts", "Memory pressure has been critical for %n minutes",
     "Memory pressure has been critical for %n minute"},
    {"TirelAlerts", "Memory has been under pressure for %n minutes", "Memory has been under pressure for %n minute"},
    {"TirelAlerts", "The computer has been critically hot for %n minutes",
     "The computer has been critically hot for %n minute"},
    {"TirelAlerts", "The computer has been running hot for %n minutes",
     "The computer has been running hot for %n minute"},
    {"TirelAlerts", "%1 has grown by %2 in %n minutes", "%1 has grown by %2 in %n minute"},
    {"TirelAlerts", "About %n minutes left. Connect the computer to power.",
     "About %n minute left. Connect the computer to power."},
    {"TirelAlertsTab", "%n minutes", "%n minute"},
};

} // namespace

QString TirelEnglishPlurals::translate(const char* context, const char* sourceText, const char*, int n) const {
    if (n != 1 || !context || !sourceText) return {};
    for (const auto& entry : singulars)
        if (std::strcmp(entry.context, context) == 0 && std::strcmp(entry.plural, sourceText) == 0)
            return QString::fromUtf8(entry.singular);
    return {};
}

} // namespace quarno
