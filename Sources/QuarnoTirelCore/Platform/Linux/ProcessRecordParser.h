#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarno::ProcessRecordParser {

// The fields of one /proc/<pid>/stat record the sampler uses. `name` points into the text.
struct Stat {
    std::string_view name;
    char state = '?'; // R, S, D, Z (zombie), X (dead), ...
    std::uint64_t flags = 0;
    std::uint64_t userTicks = 0;
    std::uint64_t systemTicks = 0;
    std::uint64_t threads = 0;
    std::uint64_t startTicks = 0;
    std::uint64_t residentPages = 0;
};

// The name sits between the first "(" and the last ")" and may itself hold ")" and
// blanks, so the numeric fields are read only after the last ")".
std::optional<Stat> parseStat(std::string_view text);

struct DiskBytes {
    std::uint64_t read = 0;
    std::uint64_t written = 0;
};

// read_bytes and write_bytes of /proc/<pid>/io; both required.
std::optional<DiskBytes> parseIO(std::string_view text);

// The first thread's time on a CPU (ns) and how often it was given one, from
// /proc/<pid>/schedstat ("runtime wait timeslices"); absent when the kernel keeps no such
// figures (it then writes zeros) or the record is malformed.
struct Schedule {
    std::uint64_t runTime = 0;
    std::uint64_t timeSlices = 0;

    friend bool operator==(const Schedule&, const Schedule&) = default;
};
std::optional<Schedule> parseSchedule(std::string_view text);

// The resident size in pages, the second number of /proc/<pid>/statm.
std::optional<std::uint64_t> parseResidentPages(std::string_view text);

// The process id the kernel gave out last in the reader's pid namespace: the last field of
// /proc/loadavg ("0.20 0.18 0.12 1/80 11206").
std::optional<std::int32_t> parseNewestId(std::string_view loadavg);

// The kernel keeps a process's name cut to this many bytes.
constexpr std::size_t shortNameLength = 15;

// The program's full name when the kernel's `shortName` was cut: the base name of the
// first argument of /proc/<pid>/cmdline up to its first blank, when it begins with the
// short name; else the short name. Never a path and never an argument, so a command line
// rewritten to something else (a process title) leaves the kernel's name.
std::string_view programName(std::string_view shortName, std::string_view commandLine);

// The command line of /proc/<pid>/cmdline as one line of text: arguments joined with
// blanks, control characters as blanks, ill-formed UTF-8 repaired, at most `limit`
// characters (a longer one ends in "…"). Empty when the kernel gives no arguments.
std::string commandLineText(std::string_view commandLine, std::size_t limit = 512);

// The real user id of a /proc/<pid>/status record (the first number of its "Uid:" line).
std::optional<std::uint32_t> parseRealUid(std::string_view status);

constexpr std::uint64_t kernelThreadFlag = 0x00200000; // PF_KTHREAD

} // namespace quarno::ProcessRecordParser
