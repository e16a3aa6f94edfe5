// tirel-scan PATH [--max-entries N] [--max-depth N] [--max-seconds S] [--threads N] [--json] [--export FILE]
// tirel-scan --import FILE [--max-entries N] [--max-depth N] [--json] [--export FILE]
// Runs one disk-map scan with the given limits (or reads an export file of ncdu, gdu
// or ours) and prints what it found; --export writes the result in ncdu's JSON format.

#include "QuarnoStorageCore/StorageExportReader.h"
#include "QuarnoStorageCore/StorageExportWriter.h"
#include "QuarnoStorageCore/StorageScanner.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

using namespace quarno;

namespace {

// Limits only the issues listed; the printed issue count is the inventory's own. With 25 stored
// issues, 10 are listed.
constexpr std::size_t shownIssues = 10;

// Returns the exit status for wrong arguments, so main can write return usage(). Failures of a
// scan, an import or an export end with 1.
int usage() {
    std::cerr << "usage: tirel-scan PATH [--max-entries N] [--max-depth N] [--max-seconds S] [--threads N] [--json]\n"
                 "                  [--export FILE]\n"
                 "       tirel-scan --import FILE [--max-entries N] [--max-depth N] [--json] [--export FILE]\n"
                 "defaults: 250000 entries, depth 128, 180 seconds (the disk map's limits), every core;\n"
                 "--threads 1 runs the depth-first walk on one thread; --export writes ncdu's JSON export\n"
                 "format (FILE - for standard output); --import reads one written by ncdu, gdu or us\n";
    return 2;
}

// The whole text must be consumed, so "10x" and an empty text are rejected. Because strtod does
// the reading, "1e6" is a valid entry limit and fractions are accepted too.
std::optional<double> number(const char* text) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || *end != '\0') return std::nullopt;
    return value;
}

// The highest resident size of the process so far, which Linux reports in kilobytes. It covers
// everything up to the call, including an export.
long peakMemoryKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    std::string root, exportFile, importFile;
    // Counts are held as doubles so that one parser serves all four options; they are narrowed to
    // integers only when handed to the scanner.
    double maxEntries = 250'000, maxDepth = 128, maxSeconds = 180, threads = 0;
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // Takes the following argument and moves i past it, so the loop does not see the value
        // again as a path. At the end of the arguments it returns nothing, which leads to the
        // usage text.
        auto value = [&]() -> std::optional<double> { return i + 1 < argc ? number(argv[++i]) : std::nullopt; };
        if (argument == "--json") {
            json = true;
        } else if (argument == "--export" || argument == "--import") {
            if (i + 1 >= argc) return usage();
            (argument == "--export" ? exportFile : importFile) = argv[++i];
        } else if (argument == "--max-entries" || argument == "--max-depth" || argument == "--max-seconds" ||
                   argument == "--threads") {
            auto parsed = value();
            if (!parsed) return usage();
            (argument == "--max-entries" ? maxEntries
             : argument == "--max-depth" ? maxDepth
             : argument == "--threads"   ? threads
                                         : maxSeconds) = *parsed;
        } else if (argument.starts_with("--") || !root.empty()) {
            return usage();
        } else {
            root = argument;
        }
    }
    // Exactly one source is required: the two tests are equal when both a path and an import file
    // are given, or neither.
    if (root.empty() == importFile.empty()) return usage();

    // The cap keeps the conversion in range, since converting a double too large for the integer
    // type is undefined: 1e30 becomes 1e12. The time limit stays a double and is passed unchanged.
    StorageScanOptions options(static_cast<std::int64_t>(std::min(maxEntries, 1e12)),
                               static_cast<std::int64_t>(std::min(maxDepth, 1e12)), maxSeconds);
    StorageScanner scanner;
    // Clamped before narrowing: 100 becomes 64, -3 becomes 0, and 2.7 is cut to 2. Without the
    // option the value is 0, for which the usage text promises every core.
    scanner.threads = static_cast<int>(std::clamp(threads, 0.0, 64.0));
    auto began = std::chrono::steady_clock::now();
    std::shared_ptr<const StorageInventory> inventory;
    // Host and timestamp are filled in only after a scan. An imported inventory is exported
    // without them, so it does not carry this machine's name or the time of the import.
    StorageExportMetadata metadata{"quarno-tirel", TIREL_VERSION, std::nullopt, {}};
    if (!importFile.empty()) {
        StorageExportReader::Result read =
            importFile == "-"
                ? StorageExportReader::read(
                      [](char* buffer, std::size_t capacity) { return ::read(STDIN_FILENO, buffer, capacity); },
                      options)
                : StorageExportReader::readFile(importFile, options);
        if (read.error) {
            std::cerr << "tirel-scan: " << read.error->description() << "\n";
            return 1;
        }
        inventory = std::move(read.inventory);
    } else {
        // main keeps no handle on the cancellation token it creates here, so it cannot stop the
        // scan early; the limits in options bound it.
        try {
            // On the calling thread at normal priority (the app lowers it), so that timings
            // compare with other tools.
            inventory = scanner.scanHere(root, std::nullopt, options, std::make_shared<StorageCancellation>());
        } catch (const StorageScanError& error) {
            std::cerr << "tirel-scan: " << error.errorDescription() << "\n";
            return 1;
        }
        // The buffer is zeroed and its last byte withheld from gethostname, so even a truncated
        // name stays terminated. If the call fails, the host stays unset and the run continues.
        char host[256] = {};
        if (::gethostname(host, sizeof host - 1) == 0) metadata.host = host;
        metadata.timestamp =
            std::chrono::duration_cast<std::chrono::seconds>(inventory->finished().time_since_epoch()).count();
    }
    // Taken before the export, so the scan or import time and the export time are reported
    // separately.
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    StorageNode top = inventory->root();
    double exportSeconds = 0;
    if (!exportFile.empty()) {
        auto exportBegan = std::chrono::steady_clock::now();
        // Success needs every byte accepted and the final flush to work: stdio buffers its output,
        // so an error such as a full disk may show up only at fflush.
        const bool written = exportFile == "-"
                                 ? StorageExportWriter::write(*inventory, metadata,
                                                              [](std::string_view bytes) {
                                                                  return std::fwrite(bytes.data(), 1, bytes.size(),
                                                                                     stdout) == bytes.size();
                                                              }) &&
                                       std::fflush(stdout) == 0
                                 : StorageExportWriter::writeFile(*inventory, metadata, exportFile);
        if (!written) {
            std::cerr << "tirel-scan: could not write " << exportFile << ": " << std::strerror(errno) << "\n";
            return 1;
        }
        exportSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - exportBegan).count();
        // Standard output now holds the export itself, and a summary after it would spoil the
        // format. This applies even when --json was given.
        if (exportFile == "-") return 0;
    }

    if (json) {
        nlohmann::json issues = nlohmann::json::array();
        for (std::size_t i = 0; i < std::min(shownIssues, inventory->issues().size()); ++i) {
            const auto& issue = inventory->issues()[i];
            issues.push_back({{"path", inventory->url(issue.nodeID)}, {"reason", rawValue(issue.reason)}});
        }
        nlohmann::json result = {
            {"path", top.url},
            {"logicalBytes", top.logicalBytes},
            {"allocatedBytes", top.allocatedBytes},
            {"nodes", inventory->nodeCount()},
            {"state", rawValue(inventory->state())},
            {"issueCount", inventory->issueCount()},
            {"issues", issues},
            {"elapsedSeconds", elapsed},
            {"exportSeconds", exportSeconds},
            {"inventoryBytes", inventory->memoryBytes()},
            {"peakMemoryKilobytes", peakMemoryKilobytes()},
        };
        // File names can hold bytes that are not valid UTF-8. The replace handler substitutes
        // them, where the default would throw and lose the whole report.
        std::cout << result.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        return 0;
    }
    std::printf("path         %s\n", top.url.c_str());
    // The casts give printf exactly the type its format names, whatever integer type the inventory
    // uses.
    std::printf("logical      %llu bytes\n", static_cast<unsigned long long>(top.logicalBytes));
    std::printf("allocated    %llu bytes\n", static_cast<unsigned long long>(top.allocatedBytes));
    std::printf("nodes        %lld\n", static_cast<long long>(inventory->nodeCount()));
    // Copying into a std::string guarantees terminated text for %s; the temporary lives until
    // printf has returned.
    std::printf("state        %s\n", std::string(rawValue(inventory->state())).c_str());
    std::printf("issues       %lld\n", static_cast<long long>(inventory->issueCount()));
    for (std::size_t i = 0; i < std::min(shownIssues, inventory->issues().size()); ++i) {
        const auto& issue = inventory->issues()[i];
        std::printf("  %-12s %s\n", std::string(rawValue(issue.reason)).c_str(), inventory->url(issue.nodeID).c_str());
    }
    std::printf("elapsed      %.3f s\n", elapsed);
    if (!exportFile.empty()) std::printf("export       %.3f s\n", exportSeconds);
    // The inventory size is in bytes and the peak in kilobytes, hence the different divisors to
    // reach MB.
    std::printf("memory       %.1f MB inventory, %.1f MB peak\n", static_cast<double>(inventory->memoryBytes()) / 1e6,
                static_cast<double>(peakMemoryKilobytes()) / 1e3);
    return 0;
}
