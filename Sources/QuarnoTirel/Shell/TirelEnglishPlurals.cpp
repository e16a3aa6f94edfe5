/*
 * Supplies the singular wording of a counted alert sentence, found by context and source text,
 * when the count is exactly 1.
 */
#include "QuarnoTirel/Shell/TirelEnglishPlurals.h"

#include <cstring>

namespace quarno {

namespace {

struct Singular {
    const char* context;
    const char* plural;
    const char* singular;
};

// Both the context and the plural are compared byte for byte, so an edit to a source sentence
// needs the same edit here or its singular is lost.
constexpr Singular singulars[] = {
    {"TirelAlertTexts", "%1 has used %2 % CPU for %n minutes", "%1 has used %2 % CPU for %n minute"},
    {"TirelAlertTexts", "Memory pressure has been critical for %n minutes",
     "Memory pressure has been critical for %n minute"},
    {"TirelAlertTexts", "Memory has been under pressure for %n minutes",
     "Memory has been under pressure for %n minute"},
    {"TirelAlertTexts", "The computer has been critically hot for %n minutes",
     "The computer has been critically hot for %n minute"},
    {"TirelAlertTexts", "The computer has been running hot for %n minutes",
     "The computer has been running hot for %n minute"},
    {"TirelAlertTexts", "%1 has grown by %2 in %n minutes", "%1 has grown by %2 in %n minute"},
    {"TirelAlertTexts", "About %n minutes left. Connect the computer to power.",
     "About %n minute left. Connect the computer to power."},
};

} // namespace

QString TirelEnglishPlurals::translate(const char* context, const char* sourceText, const char*, int n) const {
    // A null string sends Qt on to the next translator and finally to the source text, so n = 5
    // keeps the plural. The singular still holds %n, which Qt replaces with the number afterwards.
    if (n != 1 || !context || !sourceText) return {};
    for (const auto& entry : singulars)
        if (std::strcmp(entry.context, context) == 0 && std::strcmp(entry.plural, sourceText) == 0)
            return QString::fromUtf8(entry.singular);
    return {};
}

} // namespace quarno
