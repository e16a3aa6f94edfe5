#include "FuzzRule.h"

#include "QuarnoTirelStore/TirelHistoryDatabase.h"

#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// What every row read back keeps to, whatever the file held.
void checkRow(const quarno::TirelHistoryRow& row) {
    FUZZ_RULE(row.span == quarno::TirelHistoryRow::minute || row.span == quarno::TirelHistoryRow::quarter);
    FUZZ_RULE(row.samples >= 0);
    FUZZ_RULE(row.powerSource.size() <= 64);
    for (const auto& reading : row.readings) {
        FUZZ_RULE(!reading.average || std::isfinite(*reading.average));
        FUZZ_RULE(!reading.maximum || std::isfinite(*reading.maximum));
    }
    for (const auto& list : row.top) {
        FUZZ_RULE(list.size() <= quarno::tirelTopProcessCount);
        for (const auto& process : list) {
            FUZZ_RULE(process.pid >= 0);
            FUZZ_RULE(process.name.size() <= 64);
            FUZZ_RULE(std::isfinite(process.figure));
        }
    }
}

} // namespace

// The bytes as a history file: read as the dashboard and the export read it, then opened
// by the writer, which must end up with a file it can write, moving the bytes aside if
// need be.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("quarno-history-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "history.sqlite3").string();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    if (auto reader = quarno::TirelHistoryDatabase::openForReading(file)) {
        const auto rows = reader->rows(-(std::int64_t{1} << 40), std::int64_t{1} << 40);
        std::int64_t previous = -(std::int64_t{1} << 41);
        for (const auto& row : rows) {
            checkRow(row);
            FUZZ_RULE(row.start > previous); // oldest first, one row per start
            previous = row.start;
        }
        if (!rows.empty())
            if (const auto detail = reader->row(rows.front().start)) checkRow(*detail);
    }

    auto opening = quarno::TirelHistoryDatabase::openForWriting(file, std::chrono::system_clock::time_point{});
    FUZZ_RULE(opening.database);
    quarno::TirelHistoryRow row;
    row.start = 1'798'675'200;
    row.samples = 1;
    FUZZ_RULE(opening.database->write(row) == quarno::TirelHistoryFault::none);
    const auto again = opening.database->row(row.start);
    FUZZ_RULE(again);
    return 0;
}
