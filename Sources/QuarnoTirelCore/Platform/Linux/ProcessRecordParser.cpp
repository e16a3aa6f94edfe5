/*
 * Parses the small text records the kernel keeps for a process, and derives a display name and
 * command line from them. The functions share no state and each takes the text of one record. A
 * record that lacks a needed figure, or holds one that is no number, gives an absent result
 * instead of a partial one.
 */
#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"

#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include "QuarnoFoundation/Utf8.h"

#include <cctype>
#include <limits>

namespace quarno::ProcessRecordParser {

std::optional<Stat> parseStat(std::string_view text) {
    // The name may itself hold blanks and parentheses, so it runs from the first " (" to the last
    // ')': "42 (a) b) S" gives "a) b".
    const auto open = text.find(" (");
    const auto close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open + 2 ||
        !TextScan::unsignedNumber(text.substr(0, open)))
        return std::nullopt;
    Stat stat;
    stat.name = text.substr(open + 2, close - open - 2);
    auto rest = text.substr(close + 1);
    if (rest.empty() || rest.front() != ' ') return std::nullopt;
    // Field 3 (state) comes first; numbered as in proc(5).
    for (int number = 3; number <= 24; ++number) {
        const auto field = TextScan::nextField(rest);
        if (field.empty()) return std::nullopt;
        if (number == 3) {
            if (field.size() != 1 || !std::isalpha(static_cast<unsigned char>(field.front()))) return std::nullopt;
            stat.state = field.front();
            continue;
        }
        std::uint64_t* target = nullptr;
        switch (number) {
        case 9:
            target = &stat.flags;
            break;
        case 14:
            target = &stat.userTicks;
            break;
        case 15:
            target = &stat.systemTicks;
            break;
        case 20:
            target = &stat.threads;
            break;
        case 22:
            target = &stat.startTicks;
            break;
        case 24:
            target = &stat.residentPages;
            break;
        default:
            // Other fields are skipped unread, since some may be negative, such as the terminal's
            // process group in field 8.
            continue;
        }
        const auto value = TextScan::unsignedNumber(field);
        if (!value) return std::nullopt;
        *target = *value;
    }
    // A record cut inside field 24 would give a wrong size; the kernel always writes more.
    if (TextScan::nextField(rest).empty()) return std::nullopt;
    return stat;
}

std::optional<DiskBytes> parseIO(std::string_view text) {
    std::optional<std::uint64_t> read, written;
    while (!text.empty()) {
        auto rest = TextScan::nextLine(text);
        const auto key = TextScan::nextField(rest);
        // The whole key is compared, so "cancelled_write_bytes:" is not taken for written bytes.
        if (key == "read_bytes:") read = TextScan::unsignedNumber(TextScan::nextField(rest));
        else if (key == "write_bytes:") written = TextScan::unsignedNumber(TextScan::nextField(rest));
    }
    if (!read || !written) return std::nullopt;
    return DiskBytes{*read, *written};
}

std::optional<Schedule> parseSchedule(std::string_view text) {
    const auto runTime = TextScan::unsignedNumber(TextScan::nextField(text));
    const auto wait = TextScan::unsignedNumber(TextScan::nextField(text));
    const auto slices = TextScan::unsignedNumber(TextScan::nextField(text));
    // The waiting time is not returned, but it must be a number for the record to count as
    // well-formed.
    if (!runTime || !wait || !slices || (!text.empty() && text != "\n")) return std::nullopt;
    // Zeros: the kernel keeps no such figures (or the process never ran yet).
    if (*slices == 0) return std::nullopt;
    return Schedule{*runTime, *slices};
}

std::optional<std::uint64_t> parseResidentPages(std::string_view text) {
    const auto size = TextScan::unsignedNumber(TextScan::nextField(text));
    const auto resident = TextScan::unsignedNumber(TextScan::nextField(text));
    // The total size comes first and is checked only to confirm the layout.
    if (!size || !resident) return std::nullopt;
    return resident;
}

// The newest process id is the fifth and last field: "0.20 0.18 0.12 1/80 11206" gives 11206.
std::optional<std::int32_t> parseNewestId(std::string_view loadavg) {
    for (int field = 0; field < 4; ++field)
        if (TextScan::nextField(loadavg).empty()) return std::nullopt;
    const auto id = TextScan::unsignedNumber(TextScan::nextField(loadavg));
    if (!id || *id > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) ||
        (!loadavg.empty() && loadavg != "\n"))
        return std::nullopt;
    return static_cast<std::int32_t>(*id);
}

std::string_view programName(std::string_view shortName, std::string_view commandLine) {
    // The kernel cuts long names, so only a name of exactly the full length may be incomplete.
    if (shortName.size() != shortNameLength) return shortName;
    auto program = commandLine.substr(0, commandLine.find('\0'));
    if (const auto slash = program.rfind('/'); slash != std::string_view::npos) program.remove_prefix(slash + 1);
    // A process can rewrite its command line; the program is used only if it continues the short
    // name.
    if (program.substr(0, shortName.size()) != shortName) return shortName;
    // The search for a blank starts after the short name, so blanks within that name survive.
    return program.substr(0, program.find(' ', shortName.size()));
}

// Makes a command line printable on one line and at most `limit` characters long, the ellipsis
// included. Trailing NULs go first, or they would turn into blanks at the end; the NULs between
// arguments become the blanks that separate them.
std::string commandLineText(std::string_view commandLine, std::size_t limit) {
    while (!commandLine.empty() && commandLine.back() == '\0') commandLine.remove_suffix(1);
    std::string joined(commandLine);
    for (char& c : joined)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    std::string text = Utf8::repaired(joined);
    // C1 controls (U+0080 to U+009F) are two bytes, C2 80 to C2 9F; one blank each.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\xC2' && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) text.replace(i, 2, " ");
    // Count characters by their lead bytes; the text is well-formed now.
    std::size_t characters = 0;
    std::size_t cut = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes belong to the character before them, so a cut never splits one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // The cut falls before the last allowed character to leave room for the ellipsis: "abcd"
        // with limit 3 gives "ab" and the ellipsis, while "abc" stays whole.
        if (characters + 1 == limit) cut = i;
        if (++characters > limit) return limit == 0 ? std::string() : text.substr(0, cut) + "\u2026";
    }
    return text;
}

std::optional<std::uint32_t> parseRealUid(std::string_view status) {
    while (!status.empty()) {
        auto rest = TextScan::nextLine(status);
        if (TextScan::nextField(rest) != "Uid:") continue;
        // The line lists the real, effective, saved and filesystem ids in that order; the first is
        // taken.
        const auto uid = TextScan::unsignedNumber(TextScan::nextField(rest));
        if (!uid || *uid > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        return static_cast<std::uint32_t>(*uid);
    }
    return std::nullopt;
}

} // namespace quarno::ProcessRecordParser
