#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"

#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <cctype>

namespace quarno::ProcessRecordParser {

std::optional<Stat> parseStat(std::string_view text) {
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
        case 22:
            target = &stat.startTicks;
            break;
        case 24:
            target = &stat.residentPages;
            break;
        default:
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
        if (key == "read_bytes:") read = TextScan::unsignedNumber(TextScan::nextField(rest));
        else if (key == "write_bytes:") written = TextScan::unsignedNumber(TextScan::nextField(rest));
    }
    if (!read || !written) return std::nullopt;
    return DiskBytes{*read, *written};
}

std::string_view programName(std::string_view shortName, std::string_view commandLine) {
    if (shortName.size() != shortNameLength) return shortName;
    auto program = commandLine.substr(0, commandLine.find('\0'));
    if (const auto slash = program.rfind('/'); slash != std::string_view::npos) program.remove_prefix(slash + 1);
    if (program.substr(0, shortName.size()) != shortName) return shortName;
    return program.substr(0, program.find(' ', shortName.size()));
}

} // namespace quarno::ProcessRecordParser
