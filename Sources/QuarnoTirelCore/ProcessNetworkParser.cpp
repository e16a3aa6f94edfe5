/*
 * Parses a per-process traffic snapshot strictly, all or nothing. The text is checked as UTF-8,
 * cut into lines, matched against the exact header, and then each row is read from its right end.
 * One bad row discards the rows already collected, so a caller never gets a partial list.
 */
#include "QuarnoTirelCore/ProcessNetworkParser.h"

#include "QuarnoFoundation/Utf8.h"
#include "QuarnoTirelCore/TextFields.h"

#include <set>

namespace quarno::ProcessNetworkParser {

namespace {

// Splits at LF, VT, FF, CR, NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR (CR LF gives an
// empty line between, which is dropped like every empty line).
std::vector<std::string_view> nonEmptyLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0, i = 0;
    auto cut = [&](std::size_t separatorLength) {
        if (i > start) lines.push_back(text.substr(start, i - start));
        i += separatorLength;
        start = i;
    };
    // Scanning bytes is enough because parse has already checked the UTF-8: the lead bytes C2 and
    // E2 cannot occur inside another character.
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x0A && c <= 0x0D) cut(1);
        else if (text.substr(i, 2) == "\xC2\x85") cut(2);
        else if (text.substr(i, 3) == "\xE2\x80\xA8" || text.substr(i, 3) == "\xE2\x80\xA9") cut(3);
        else ++i;
    }
    // The last line counts even without a separator after it.
    if (i > start) lines.push_back(text.substr(start, i - start));
    return lines;
}

enum class Row { counter, skipped, malformed };

// For "a,b.12,300,40," the last two commas left after the trailing one is removed isolate 300 and
// 40. The last dot of "a,b.12" then gives pid 12 and name "a,b". The counter is written only when
// the result is Row::counter.
Row parseRow(std::string_view line, ProcessNetworkCounter& counter) {
    // "name.pid,in,out," with commas allowed in the name: read from the right.
    if (!line.ends_with(',')) return Row::malformed;
    line.remove_suffix(1);
    const auto outComma = line.rfind(',');
    if (outComma == std::string_view::npos) return Row::malformed;
    // rfind includes its start position, so the search begins one to the left of outComma. With
    // outComma at 0 it would find that same comma again, hence the extra test below.
    const auto inComma = line.rfind(',', outComma == 0 ? std::string_view::npos : outComma - 1);
    if (inComma == std::string_view::npos || outComma == 0) return Row::malformed;
    const auto received = TextFields::unsignedDecimal(line.substr(inComma + 1, outComma - inComma - 1));
    const auto sent = TextFields::unsignedDecimal(line.substr(outComma + 1));
    if (!received || !sent) return Row::malformed;

    const std::string_view process = line.substr(0, inComma);
    const auto dot = process.rfind('.');
    if (dot == std::string_view::npos) return Row::malformed;
    const auto pid = TextFields::signedDecimal32(process.substr(dot + 1));
    if (!pid || *pid < 0) return Row::malformed;
    // Such a row is skipped only after its numbers have parsed, and since it never reaches the
    // seen set, it may repeat.
    if (*pid == 0) return Row::skipped;
    counter = ProcessNetworkCounter{*pid, std::string(process.substr(0, dot)), NetworkCounters{*received, *sent}};
    return Row::counter;
}

} // namespace

std::optional<std::vector<ProcessNetworkCounter>> parse(std::string_view bytes) {
    if (!Utf8::isValid(bytes)) return std::nullopt;
    const auto lines = nonEmptyLines(bytes);
    if (lines.empty() || lines.front() != ",bytes_in,bytes_out,") return std::nullopt;

    std::vector<ProcessNetworkCounter> counters;
    std::set<std::int32_t> seen;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        ProcessNetworkCounter counter;
        const Row row = parseRow(lines[i], counter);
        if (row == Row::skipped) continue;
        // The order matters: the pid is valid only once the row is known not to be malformed.
        if (row == Row::malformed || !seen.insert(counter.pid).second || counter.name.empty()) return std::nullopt;
        counters.push_back(std::move(counter));
    }
    return counters;
}

} // namespace quarno::ProcessNetworkParser
