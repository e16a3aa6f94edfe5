/*
 * Checks the parsers of Linux's /proc text files and similar records on fixed strings, so the
 * results do not depend on the machine. The parsers take text and return plain values, with an
 * empty optional or a missing list entry where a record cannot be read. Memory figures take two
 * stages: the text is parsed first, and MemInfoParser then combines the parsed values into
 * statistics. The tables place malformed records next to good ones to pin down where each parser
 * draws the line.
 */
#include "QuarnoTirelCore/Platform/Linux/MemInfoParser.h"
#include "QuarnoTirelCore/Platform/Linux/MountInfoParser.h"
#include "QuarnoTirelCore/Platform/Linux/PressureParser.h"
#include "QuarnoTirelCore/Platform/Linux/ProcStatParser.h"
#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"

#include <gtest/gtest.h>

namespace quarno {
namespace {

// The processor ids have a gap, as when cpu1 is offline, and the lines after them must be skipped.
// The fields run user, nice, system, idle, iowait, irq, softirq, steal, guest and guest nice.
constexpr std::string_view procStat =
    "cpu  9546 10 4072 1332605 504 3 549 7 100 0\n"
    "cpu0 600 1 300 90000 20 0 30 1 0 0\n"
    "cpu2 700 2 310 91000 21 1 31 0 0 0\n"
    "intr 123456 0 0 0\n"
    "ctxt 99\n"
    "btime 1798703136\n";

TEST(ProcStatParser, FoldsTheKernelCategoriesIntoUserSystemIdleNice) {
    const auto result = ProcStatParser::parse(procStat);
    ASSERT_TRUE(result.host);
    // System takes in irq, softirq and steal: 4072 + 3 + 549 + 7 = 4631. Idle takes in iowait:
    // 1332605 + 504 = 1333109. The 100 guest ticks are left out because the kernel already counts
    // them under user.
    EXPECT_EQ(*result.host, (CPUTickCounts{9546, 4072 + 3 + 549 + 7, 1332605 + 504, 10}));
    ASSERT_TRUE(result.processors);
    EXPECT_EQ(result.processors->count, 2u);
    EXPECT_EQ(result.processors->processorIds, (std::vector<std::uint32_t>{0, 2}));
    // Four words for each processor in the order user, system, idle, nice, which is not the order
    // of the text. They are packed by position, so cpu2 fills words 4 to 7 and its id has to be
    // looked up in processorIds.
    EXPECT_EQ(result.processors->words,
              (std::vector<std::uint64_t>{600, 300 + 30 + 1, 90000 + 20, 1, 700, 310 + 1 + 31, 91000 + 21, 2}));
}

TEST(ProcStatParser, MalformedLines) {
    // The count is the number of processor lines seen, and words is the size of the whole list, so
    // a good record has four times as many words as processors.
    struct Case {
        std::string_view text;
        bool host;
        std::uint32_t count;
        std::size_t words;
    };
    // One bad processor line empties the words of all processors but leaves the count: cpu0 with
    // three fields next to a good cpu1 gives 2 and 0. The host line is judged apart from them, so
    // either can fail while the other holds.
    const std::vector<Case> cases = {
        {"cpu 1 2 3 4\ncpu0 1 2 3 4\n", true, 1, 4},             // an old kernel's four fields
        {"cpu 1 2 3\ncpu0 1 2 3 4\n", false, 1, 4},              // too few host fields
        {"cpu 1 2 3 4\ncpu0 1 2 3\ncpu1 1 2 3 4\n", true, 2, 0}, // a short processor line
        {"cpu 1 2 -3 4\ncpu0 1 2 x 4\n", false, 1, 0},           // signs and garbage
        {"cpu 1 2 3 4\ncpuX 1 2 3 4\n", true, 1, 0},             // a processor without an id
        {"cpu 1 2 3 99999999999999999999999\n", false, 0, 0},    // out of range
        {"", false, 0, 0},
        {"intr 1 2\n", false, 0, 0},
        {"cpu 1 2 3 4\ncpu0 1 2 3 4", true, 1, 4}, // no final newline
    };
    for (const auto& c : cases) {
        const auto result = ProcStatParser::parse(c.text);
        EXPECT_EQ(result.host.has_value(), c.host) << c.text;
        // A missing processor list reads as 0 here, so these cases do not tell it from an empty
        // one.
        EXPECT_EQ(result.processors ? result.processors->count : 0u, c.count) << c.text;
        EXPECT_EQ(result.processors ? result.processors->words.size() : 0u, c.words) << c.text;
    }
}

// Values are in KiB except for the last line, which has no unit and must not upset the rest.
constexpr std::string_view meminfo =
    "MemTotal:       24678064 kB\n"
    "MemFree:        22609620 kB\n"
    "MemAvailable:   23000000 kB\n"
    "Active:           316120 kB\n"
    "Unevictable:       19944 kB\n"
    "KernelStack:        4556 kB\n"
    "PageTables:         2744 kB\n"
    "SUnreclaim:        44204 kB\n"
    "SwapTotal:       2097148 kB\n"
    "SwapFree:        2000000 kB\n"
    "Zswap:              1000 kB\n"
    "Percpu:             4864 kB\n"
    "HugePages_Total:       0\n";

// The two pgpg counters are in KiB, whereas the pswp counters are already in pages.
constexpr std::string_view vmstat = "nr_free_pages 5652405\npgpgin 1544293\npgpgout 983236\npswpin 3\npswpout 4\n";

TEST(MemInfoParser, SplitsMemoryInUseSoThePartsAddUp) {
    const auto info = MemInfoParser::parseMemInfo(meminfo);
    const auto paging = MemInfoParser::parseVMStat(vmstat);
    ASSERT_TRUE(paging);
    // The third argument is memory held by zram in bytes, the fourth the page size.
    const auto stats = MemInfoParser::statistics(info, *paging, 2048 * 1024, 4096);
    ASSERT_TRUE(stats);
    const std::uint64_t kib = 1024;
    // In use means total less available, 1678064 KiB, and not total less free, since the kernel
    // can give back much of its cache.
    const std::uint64_t inUse = (24678064 - 23000000) * kib;
    // Memory that cannot be reclaimed: unevictable, unreclaimable slab, kernel stacks, page tables
    // and per-CPU data, together 76312 KiB.
    EXPECT_EQ(stats->wiredBytes, (19944 + 44204 + 4556 + 2744 + 4864) * kib);
    EXPECT_EQ(stats->compressedBytes, 1000 * kib + 2048 * kib);
    // Active is what remains: 1678064 - 76312 - 3048 = 1598704 KiB. It is not the "Active" line of
    // the text, which says 316120.
    EXPECT_EQ(stats->activeBytes + stats->wiredBytes + stats->compressedBytes, inUse);
    EXPECT_EQ(stats->freeBytes, 22609620 * kib);
    // Converted from KiB to pages with the fraction cut off: 1544293 / 4 gives 386073. The swap
    // counters below pass through unchanged.
    EXPECT_EQ(stats->pageIns, 1544293 * kib / 4096);
    EXPECT_EQ(stats->pageOuts, 983236 * kib / 4096);
    EXPECT_EQ(stats->swapIns, 3u);
    EXPECT_EQ(stats->swapOuts, 4u);
    EXPECT_EQ(stats->pageSize, 4096u);
    const auto swap = MemInfoParser::swap(info);
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->total, 2097148 * kib);
    EXPECT_EQ(swap->used, 97148 * kib);
}

TEST(MemInfoParser, ClampsWhenTheKernelCountsMoreThanIsInUse) {
    const auto info = MemInfoParser::parseMemInfo(
        "MemTotal: 1000 kB\nMemFree: 100 kB\nMemAvailable: 900 kB\nUnevictable: 80 kB\nSUnreclaim: 50 kB\nZswap: 10 "
        "kB\n");
    // Only 1000 - 900 = 100 KiB are in use, but the wired parts add up to 130. Wired is cut to
    // 100, which leaves nothing for the 10 of zswap or for active. Without the limit the unsigned
    // subtraction would wrap to a huge number.
    const auto stats = MemInfoParser::statistics(info, {}, 0, 4096);
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->wiredBytes, 100u * 1024);
    EXPECT_EQ(stats->compressedBytes, 0u);
    EXPECT_EQ(stats->activeBytes, 0u);
}

TEST(MemInfoParser, MissingOrMalformedValues) {
    // Without MemAvailable the memory in use cannot be worked out, so there are no statistics at
    // all.
    EXPECT_FALSE(
        MemInfoParser::statistics(MemInfoParser::parseMemInfo("MemTotal: 10 kB\nMemFree: 5 kB\n"), {}, 0, 4096));
    // A page size of 0 is refused, since the paging counters are divided by it.
    EXPECT_FALSE(MemInfoParser::statistics(MemInfoParser::parseMemInfo(meminfo), {}, 0, 0));
    // A value counts only as plain digits followed by kB and nothing else. A letter in the number,
    // a sign, another unit and trailing text each leave just their own field empty.
    const auto garbage =
        MemInfoParser::parseMemInfo("MemTotal: 12x kB\nMemFree: -5 kB\nMemAvailable: 7 MB\nSwapTotal: 4 kB extra\n");
    EXPECT_FALSE(garbage.total);
    EXPECT_FALSE(garbage.free);
    EXPECT_FALSE(garbage.available);
    EXPECT_FALSE(garbage.swapTotal);
    EXPECT_FALSE(MemInfoParser::swap(MemInfoParser::parseMemInfo("SwapTotal: 4 kB\n")));
    // All four counters are needed; one that is missing or unreadable voids the result.
    EXPECT_FALSE(MemInfoParser::parseVMStat("pgpgin 1\npgpgout 2\npswpin 3\n"));
    EXPECT_FALSE(MemInfoParser::parseVMStat("pgpgin 1\npgpgout 2\npswpin x\npswpout 4\n"));
    // The third column is the memory zram takes in total, in bytes. A line that ends before it
    // gives nothing.
    EXPECT_EQ(MemInfoParser::parseZramMemoryUsed("  4096  1024  8192  0  8192  0  0  0  0\n"), 8192u);
    EXPECT_FALSE(MemInfoParser::parseZramMemoryUsed("4096 1024"));
}

TEST(MemInfoParser, ReclaimCountGrowsWithEveryReclaimer) {
    // The first text gives 20 + 40 + 2 + 1 = 63; adding the counts by reclaimer as well would make
    // 120. The second gives 50 + 7 + 3 + 1 = 61. Lazily freed pages alone are not enough for a
    // result, and one unreadable count voids the sum.
    const std::vector<std::pair<std::string_view, std::optional<std::uint64_t>>> cases{
        // The counts by type hold the counts by reclaimer; these are not added twice.
        {"pgsteal_kswapd 50\npgsteal_direct 7\npgsteal_anon 20\npgsteal_file 40\npglazyfreed 2\n"
         "thp_collapse_alloc 1\n",
         63},
        // Older kernels count only by reclaimer.
        {"pgsteal_kswapd 50\npgsteal_direct 7\npgsteal_khugepaged 3\nthp_collapse_alloc 1\n", 61},
        {"pgpgin 1\npglazyfreed 2\n", std::nullopt},
        {"pgsteal_anon 20\npgsteal_file x\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(MemInfoParser::parseReclaimCount(text), expected) << text;
}

TEST(PressureParser, Levels) {
    using Level = MemoryPressureLevel;
    // Only avg10 decides, so an avg60 of 50 stays normal. The limits are inclusive: "some" at
    // 10.00 is a warning where 9.99 is not, and "full" at 10.00 is critical. A text without a
    // "some" line, or one where avg10 is not its first figure, gives no level.
    const std::vector<std::pair<std::string_view, std::optional<Level>>> cases = {
        {"some avg10=0.00 avg60=0.00 avg300=0.00 total=0\nfull avg10=0.00 avg60=0.00 avg300=0.00 total=0\n",
         Level::normal},
        {"some avg10=9.99 avg60=50.00 avg300=0.00 total=1\nfull avg10=0.00 avg60=0.00 avg300=0.00 total=0\n",
         Level::normal},
        {"some avg10=10.00 avg60=0.00 avg300=0.00 total=1\nfull avg10=9.99 avg60=0.00 avg300=0.00 total=0\n",
         Level::warning},
        {"some avg10=40.00 avg60=0.00 avg300=0.00 total=1\nfull avg10=10.00 avg60=0.00 avg300=0.00 total=0\n",
         Level::critical},
        {"some avg10=1.00 avg60=0.00 avg300=0.00 total=1\n", Level::normal}, // kernels without "full"
        {"some avg10=nan avg60=0.00\n", std::nullopt},
        {"some avg10=-1.00\n", std::nullopt},
        {"some avg60=1.00 avg10=1.00\n", std::nullopt},
        {"full avg10=50.00\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, level] : cases) EXPECT_EQ(PressureParser::parse(text), level) << text;
}

TEST(ProcessRecordParser, StatFieldsAfterTheLastParenthesis) {
    struct Case {
        std::string_view text;
        std::string_view name;
    };
    // Starts with the state, the third field of the record. The -1 for the terminal group has to
    // be accepted, and so does the largest 64 bit number near the end. 250 and 125 are the user
    // and system ticks, 778899 the start time and 321 the resident pages.
    const std::string tail =
        " S 1 2 3 0 -1 4194560 10 0 0 0 250 125 0 0 20 0 1 0 778899 123456 321 18446744073709551615 1";
    const std::string plain = "1234 (bash)" + tail;
    // A name may itself hold a parenthesis and text that looks like fields. Ending it at the first
    // one would give the name "x" and shift all the fields behind it.
    const std::string hostile = "15400 (x) S 1 2 3 4)" + tail;
    const std::string blanks = "77 (Web Content (1))" + tail;
    const std::string empty = "8 ()" + tail;
    for (const auto& c :
         std::vector<Case>{{plain, "bash"}, {hostile, "x) S 1 2 3 4"}, {blanks, "Web Content (1)"}, {empty, ""}}) {
        const auto stat = ProcessRecordParser::parseStat(c.text);
        ASSERT_TRUE(stat) << c.text;
        EXPECT_EQ(stat->name, c.name);
        EXPECT_EQ(stat->state, 'S');
        EXPECT_EQ(stat->flags, 4194560u);
        EXPECT_EQ(stat->userTicks, 250u);
        EXPECT_EQ(stat->systemTicks, 125u);
        EXPECT_EQ(stat->threads, 1u);
        EXPECT_EQ(stat->startTicks, 778899u);
        EXPECT_EQ(stat->residentPages, 321u);
    }
    // 2129984 is 0x208040 and holds the 0x200000 bit that Linux sets for kernel threads. The flags
    // of the records above, 0x400100, do not.
    const auto kernel = ProcessRecordParser::parseStat(
        "2 (kthreadd) S 0 0 0 0 -1 2129984 0 0 0 0 0 3 0 0 20 0 1 0 5 0 0 18446744073709551615 0 0");
    ASSERT_TRUE(kernel);
    EXPECT_NE(kernel->flags & ProcessRecordParser::kernelThreadFlag, 0u);
}

TEST(ProcessRecordParser, TruncatedAndMalformedStatRecords) {
    const std::string good = "1234 (bash) S 1 2 3 0 -1 4194560 10 0 0 0 250 125 0 0 20 0 1 0 778899 123456 321 5 6";
    EXPECT_TRUE(ProcessRecordParser::parseStat(good));
    // The cuts leave nothing, the id alone, the text up to the parenthesis, a record without
    // ticks, and one that stops right after 321. The last is refused because a number at the very
    // end may have lost digits.
    for (std::size_t cut : {0ul, 5ul, 11ul, 40ul, good.size() - 4})
        EXPECT_FALSE(ProcessRecordParser::parseStat(good.substr(0, cut))) << cut;
    // Each record differs from the good one in a single spot, except for the garbage at the end.
    // The one with a NUL as its state gives its length, since the string would otherwise stop at
    // that byte.
    const std::vector<std::string> malformed = {
        "1234 bash S 1 2 3 0 -1 4194560 10 0 0 0 250 125 0 0 20 0 1 0 778899 123456 321 5 6",
        "abc (bash) S 1 2 3 0 -1 4194560 10 0 0 0 250 125 0 0 20 0 1 0 778899 123456 321 5 6",
        "1234 (bash)S 1 2 3 0 -1 4194560 10 0 0 0 250 125 0 0 20 0 1 0 778899 123456 321 5 6",
        "1234 (bash) S 1 2 3 0 -1 4194560 10 0 0 0 -250 125 0 0 20 0 1 0 778899 123456 321 5 6",
        "1234 (bash) S 1 2 3 0 -1 4194560 10 0 0 0 250 125 0 0 20 0 1 0 7788x9 123456 321 5 6",
        "1234 (bash) S 1 2 3 0 -1 4194560 10 0 0 0 250 +125 0 0 20 0 1 0 778899 123456 321 5 6",
        "1234 (bash) SS 1 2 3 0 -1 4194560 10 0 0 0 250 125 0 0 20 0 1 0 778899 123456 321 5 6",
        "1234 (bash) 0 1 2 3 0 -1 4194560 10 0 0 0 250 125 0 0 20 0 1 0 778899 123456 321 5 6",
        std::string("1234 (bash) \0 1 2 3 0 -1 4194560 10 0 0 0 250 125 0 0 20 0 1 0 778899 123456 321 5 6", 84),
        "\x01\x02\xff garbage",
    };
    for (const auto& text : malformed) EXPECT_FALSE(ProcessRecordParser::parseStat(text)) << text;
}

TEST(ProcessRecordParser, ProgramNameCompletesOnlyACutName) {
    using namespace std::string_literals;
    // Exactly 15 bytes, the longest name the kernel keeps. Only a name of this length can have
    // been cut.
    const std::string cut = "gnome-shell-cal";
    struct Case {
        std::string shortName, commandLine, expected;
    };
    // The full name is taken from the first argument, without its directories and up to a blank,
    // and only if it begins with the cut name. Later arguments are not searched, and a first
    // argument ending in a slash yields nothing. "fourteen-bytes" is one byte too short to have
    // been cut, so it stays although a longer match is there. The s suffix keeps the NULs inside
    // the literals.
    const std::vector<Case> cases{
        {cut, "/usr/libexec/gnome-shell-calendar-server\0--flag\0"s, "gnome-shell-calendar-server"},
        {cut, "gnome-shell-calendar-server"s, "gnome-shell-calendar-server"},
        {cut, "/usr/bin/gnome-shell-calendar-server --replace /tmp/x"s, cut},
        {cut, "gnome-shell-calendar-server --replace\0"s, "gnome-shell-calendar-server"},
        {cut, "worker: gnome-shell-calendar-server\0"s, cut},
        {cut, "/usr/bin/other\0gnome-shell-calendar-server\0"s, cut},
        {cut, ""s, cut},
        {cut, "/usr/bin/\0"s, cut},
        {"bash", "/usr/bin/bash-with-a-longer-name\0"s, "bash"},
        {"fourteen-bytes", "/usr/bin/fourteen-bytes-and-more\0"s, "fourteen-bytes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProcessRecordParser::programName(c.shortName, c.commandLine), c.expected) << c.commandLine;
}

TEST(ProcessRecordParser, IORecord) {
    // rchar and wchar also count data that did not reach storage, so they are not the figures
    // taken. cancelled_write_bytes contains the name of a wanted field and must not replace its
    // value.
    const auto io = ProcessRecordParser::parseIO(
        "rchar: 100\nwchar: 200\nsyscr: 3\nsyscw: 4\nread_bytes: 4096\nwrite_bytes: 8192\ncancelled_write_bytes: 0\n");
    ASSERT_TRUE(io);
    EXPECT_EQ(io->read, 4096u);
    EXPECT_EQ(io->written, 8192u);
    // Both figures are needed; one alone gives no record.
    EXPECT_FALSE(ProcessRecordParser::parseIO("rchar: 100\nread_bytes: 4096\n"));
    EXPECT_FALSE(ProcessRecordParser::parseIO("read_bytes: 4096\nwrite_bytes: 81x92\n"));
    EXPECT_FALSE(ProcessRecordParser::parseIO("read_bytes: 4096\nwrite_bytes: "));
    EXPECT_FALSE(ProcessRecordParser::parseIO(""));
}

TEST(ProcessRecordParser, ScheduleAndResidentRecords) {
    using Schedule = ProcessRecordParser::Schedule;
    // The fields are time on the processor, time waiting and number of runs; the result keeps the
    // first and third. The second is still checked, so -3 voids the record, as does a fourth
    // field.
    const std::vector<std::pair<std::string_view, std::optional<Schedule>>> schedules{
        {"1254789 30021 17\n", Schedule{1254789, 17}},
        {"1254789 30021 17", Schedule{1254789, 17}},
        {"0 0 0\n", std::nullopt}, // a kernel without these figures
        {"1254789 30021\n", std::nullopt},
        {"1254789 30021 17 4\n", std::nullopt},
        {"1254789 -3 17\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : schedules)
        EXPECT_EQ(ProcessRecordParser::parseSchedule(text), expected) << text;
    // The second column holds the resident pages; the first is the total size.
    EXPECT_EQ(ProcessRecordParser::parseResidentPages("2055 475 420 5 0 85 0\n"), 475u);
    // The newest id is the fifth and last field, behind the pair of running and existing tasks.
    EXPECT_EQ(ProcessRecordParser::parseNewestId("0.20 0.18 0.12 1/80 11206\n"), 11206);
    EXPECT_FALSE(ProcessRecordParser::parseNewestId("0.20 0.18 0.12 1/80\n"));
    EXPECT_FALSE(ProcessRecordParser::parseNewestId("0.20 0.18 0.12 1/80 11206 7\n"));
    // 4294967296 is 2 to the power of 32, which would turn into 0 if it were narrowed to 32 bits
    // unchecked.
    EXPECT_FALSE(ProcessRecordParser::parseNewestId("0.20 0.18 0.12 1/80 4294967296\n"));
    EXPECT_FALSE(ProcessRecordParser::parseResidentPages("2055\n"));
    EXPECT_FALSE(ProcessRecordParser::parseResidentPages("2055 x 420\n"));
}

TEST(ProcessRecordParser, CommandLineAsOneLineOfText) {
    using namespace std::string_literals;
    // Exactly as long as the limit in the table, to show that such a text is not shortened.
    const std::string long512(512, 'a');
    struct Case {
        std::string commandLine;
        std::size_t limit;
        std::string expected;
    };
    // The NULs between arguments become blanks and those at the end are dropped, while a control
    // character at the end still leaves its blank. The limit counts the ellipsis too: 513 letters
    // with a limit of 512 give 511 and the ellipsis. A limit of 0 leaves no room even for that.
    const std::vector<Case> cases{
        {"/usr/bin/cc1plus\0-quiet\0main.cpp\0"s, 512, "/usr/bin/cc1plus -quiet main.cpp"},
        {"sh\0\0-c\0\0"s, 512, "sh  -c"},                                      // an empty argument stays a blank
        {"echo\0line\none\ttab\x1b[31m\x7f"s, 512, "echo line one tab [31m "}, // no control characters
        {"caf\xc3\xa9\0\xff"s, 512, "caf\u00e9 \ufffd"},                       // ill-formed bytes repaired
        {"a\u0085b\u009bc"s, 512, "a b c"},                                    // C1 controls too
        {""s, 512, ""},                                                        // zombies and kernel threads
        {long512, 512, long512},
        {long512 + "b", 512, std::string(511, 'a') + "\u2026"},
        {"\u00e9\u00e9\u00e9"s, 2, "\u00e9\u2026"}, // characters, not bytes
        {"abc"s, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProcessRecordParser::commandLineText(c.commandLine, c.limit), c.expected) << c.commandLine;
}

TEST(ProcessRecordParser, RealUserOfAStatusRecord) {
    // The line lists the real, effective, saved and file system ids. The real one is 1000 although
    // the others are 0, as in a program that runs with root's rights.
    EXPECT_EQ(ProcessRecordParser::parseRealUid("Name:\tsleep\nUmask:\t0022\nUid:\t1000\t0\t0\t0\nGid:\t5\n"), 1000u);
    // The largest 32 bit value is still accepted; one more is refused below.
    EXPECT_EQ(ProcessRecordParser::parseRealUid("Uid:\t4294967295\t0\t0\t0\n"), 4294967295u);
    // "Uids:" checks that the whole key is compared and not just its beginning.
    for (const char* malformed : {"Name:\tx\n", "Uid:\t4294967296\t0\n", "Uid:\t-1\t0\n", "Uid:\n", "Uids:\t0\n", ""})
        EXPECT_FALSE(ProcessRecordParser::parseRealUid(malformed)) << malformed;
}

TEST(MountInfoParser, FieldsEscapesAndOptionalTags) {
    // Between the mount options and the lone dash come any number of tags, here one, two and none,
    // so the file system type can only be found by the dash. The last three lines are bad and are
    // dropped one by one without affecting the good ones.
    const auto mounts = MountInfoParser::parse(
        "22 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
        "30 22 8:17 /data /media/My\\040Disk rw master:3 shared:7 - vfat /dev/sdb1 rw,fmask=0022\n"
        "31 22 0:40 / /run/user/1000 rw - tmpfs tmpfs rw\n"
        "garbage line\n"
        "32 22 8:x / /bad rw - ext4 /dev/sdc rw\n"
        "33 22 8:1 / /no-separator rw ext4 /dev/sdc rw\n");
    ASSERT_EQ(mounts.size(), 3u);
    EXPECT_EQ(mounts[0].mountPoint, "/");
    EXPECT_EQ(mounts[0].major, 254u);
    EXPECT_EQ(mounts[0].fileSystem, "ext4");
    EXPECT_EQ(mounts[0].source, "/dev/vda");
    // A blank would end the field, so the kernel writes it as a backslash and the octal number
    // 040.
    EXPECT_EQ(mounts[1].mountPoint, "/media/My Disk");
    EXPECT_EQ(mounts[1].root, "/data");
    EXPECT_EQ(mounts[1].minor, 17u);
    EXPECT_EQ(mounts[1].fileSystem, "vfat");
    EXPECT_EQ(mounts[2].major, 0u);
    // Only a backslash with three octal digits is replaced: 011 is a tab, 134 a backslash and 012
    // a newline. The 9 is no octal digit and the final 0 stands alone, so both stay as written.
    EXPECT_EQ(MountInfoParser::unescaped("a\\011b\\134c\\012\\9x\\0"), "a\tb\\c\n\\9x\\0");
}

} // namespace
} // namespace quarno
