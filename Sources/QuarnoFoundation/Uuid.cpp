/*
 * Creates, reads and writes 16-byte identifiers in dashed hexadecimal form. Reading accepts both
 * letter cases while writing uses upper case, so a round trip normalises the text.
 */
#include "QuarnoFoundation/Uuid.h"

#include "QuarnoFoundation/HexDigit.h"

#include <sys/random.h>
#include <cerrno>
#include <cstddef>
#include <stdexcept>

namespace quarno {

namespace {

// Offsets within the 36-character text, not within the bytes.
constexpr bool isDashPosition(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

} // namespace

Uuid Uuid::random() {
    Bytes bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // getrandom may be interrupted by a signal or deliver fewer bytes than asked, so the loop
        // continues from what is already filled.
        ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("getrandom failed");
        }
        filled += static_cast<std::size_t>(n);
    }
    // The high half of byte 6 holds the version: AB becomes 4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    // The top two bits of byte 8 hold the variant, binary 10: FF becomes BF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    Bytes bytes{};
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (isDashPosition(i)) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        int high = hexDigitValue(text[i]);
        // Reading i + 1 stays in bounds: every group has an even number of digits, so the last
        // pair starts at 34.
        int low = hexDigitValue(text[i + 1]);
        if (high < 0 || low < 0 || isDashPosition(i + 1)) return std::nullopt;
        bytes[out++] = static_cast<std::uint8_t>(high * 16 + low);
        i += 2;
    }
    return Uuid(bytes);
}

std::string Uuid::text() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        // Counted in bytes here: four bytes make eight digits, which puts the first dash at text
        // offset 8.
        if (i == 4 || i == 6 || i == 8 || i == 10) result.push_back('-');
        result.push_back(digits[bytes_[i] >> 4]);
        result.push_back(digits[bytes_[i] & 0x0F]);
    }
    return result;
}

bool Uuid::isNil() const {
    for (auto b : bytes_)
        if (b != 0) return false;
    return true;
}

} // namespace quarno
