/*
 * Compares the UUID parser with a separate check of the text form, then tests printing in both
 * directions: from raw bytes when the input is no UUID, from the text when it is.
 */
#include "FuzzRule.h"

#include "QuarnoFoundation/Uuid.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool canonicalForm(std::string_view text) {
    // 32 hex digits and four dashes; digits of either case are accepted.
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The dash positions split the digits 8-4-4-4-12.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using quarno::Uuid;
    const auto uuid = Uuid::parse(text);
    FUZZ_RULE(uuid.has_value() == canonicalForm(text));
    if (!uuid) {
        // Any 16 bytes print in canonical form and read back as themselves.
        if (size >= 16) {
            Uuid::Bytes bytes{};
            for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = data[i];
            const Uuid made(bytes);
            FUZZ_RULE(Uuid::parse(made.text()) == made);
        }
        return 0;
    }
    // Printing uses capitals, so the input is raised to upper case before comparing; "ab" must
    // come back as "AB".
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    FUZZ_RULE(uuid->text() == upper);
    FUZZ_RULE(Uuid::parse(uuid->text()) == uuid);
    // Only the all-zero value is nil, and its zeros and dashes are not changed by the case
    // conversion.
    FUZZ_RULE(uuid->isNil() == (upper == "00000000-0000-0000-0000-000000000000"));
    return 0;
}
