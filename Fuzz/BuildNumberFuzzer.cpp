/*
 * Checks that build numbers survive parsing unchanged and that comparing them gives a consistent
 * order. Each newline-separated part is parsed and checked by itself first. The accepted ones are
 * then compared with each other in pairs and triples.
 */
#include "FuzzRule.h"

#include "QuarnoPlatform/SoftwareUpdate/BuildNumber.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Input: up to three build numbers separated by newlines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using quarno::BuildNumber;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<BuildNumber> numbers;
    // An empty part uses up a turn too: "1.2\n\n3" gives "1.2", "" and "3". With at most three
    // numbers the triple loop below stays at 27 rounds.
    for (int i = 0; i < 3 && !rest.empty(); ++i) {
        const auto end = rest.find('\n');
        const auto part = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const QString text = QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size()));
        const auto number = BuildNumber::parse(text);
        if (!number) continue;
        // Digits and dots, no empty component, within the length limit.
        FUZZ_RULE(number->text() == text && !text.isEmpty() && text.toUtf8().size() <= BuildNumber::maximumLength);
        FUZZ_RULE(!text.startsWith(u'.') && !text.endsWith(u'.') && !text.contains(QStringLiteral("..")));
        for (QChar c : text) FUZZ_RULE((c >= u'0' && c <= u'9') || c == u'.');
        FUZZ_RULE(BuildNumber::compare(*number, *number) == 0);
        // A trailing zero component must not change the value, so "1.2" equals "1.2.0". The suffix
        // adds two characters, and a text that would pass the length limit with it is left out.
        if (text.size() + 2 <= BuildNumber::maximumLength) {
            const auto padded = BuildNumber::parse(text + QStringLiteral(".0"));
            FUZZ_RULE(padded && *padded == *number);
        }
        numbers.push_back(*number);
    }
    // An order: antisymmetric and transitive.
    for (const auto& a : numbers)
        for (const auto& b : numbers) {
            // The results must be exact negatives, not just opposite in sign: 1 pairs with -1 but
            // not with -2.
            FUZZ_RULE(BuildNumber::compare(a, b) == -BuildNumber::compare(b, a));
            for (const auto& c : numbers)
                if (BuildNumber::compare(a, b) <= 0 && BuildNumber::compare(b, c) <= 0)
                    FUZZ_RULE(BuildNumber::compare(a, c) <= 0);
        }
    return 0;
}
