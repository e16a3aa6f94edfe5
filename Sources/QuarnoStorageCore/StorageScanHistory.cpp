/*
 * Stores encoded scan summaries as one file per scan in a single folder and finds them again by
 * scanned path. Saving writes a temporary file, renames it into place and then deletes what the
 * listing puts beyond the limit. Listing decodes just the header of each file, loading decodes all
 * of it. The hash in a file name merely narrows the search: the path stored inside the file
 * decides.
 */
#include "QuarnoStorageCore/StorageScanHistory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace quarno {

namespace {

constexpr std::string_view suffix = ".scan";

// FNV-1a over the path's bytes, padded to 16 hex digits so that keys have one length. The result
// is part of names on disk, so it must stay the same between runs and builds.
std::string folderKey(const std::string& rootPath) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // The cast keeps bytes above 0x7F from being sign-extended where char is signed, which would
    // change the hash.
    for (char c : rootPath) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// "<key>-<milliseconds>.scan", as `save` names them.
bool isKeptName(std::string_view name, std::string_view key) {
    // A 16-character key, the dash, one digit and the suffix make 23 characters at least. The
    // length test comes before the indexing, so name[key.size()] exists.
    if (!name.starts_with(key) || !name.ends_with(suffix) || name.size() <= key.size() + 1 + suffix.size() ||
        name[key.size()] != '-')
        return false;
    const std::string_view digits = name.substr(key.size() + 1, name.size() - key.size() - 1 - suffix.size());
    // 19 digits is as long as a positive 64-bit stamp gets.
    return digits.size() <= 19 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Creates each ancestor in turn, then the path itself: for "/a/b" it tries "/", "/a" and "/a/b",
// where EEXIST just means that step is done. New folders are open to their owner alone.
bool makeFolders(const std::string& path) {
    for (std::size_t slash = 1; slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace

StorageScanHistory::StorageScanHistory(std::string folder) : folder_(std::move(folder)) {}

std::string StorageScanHistory::defaultFolder() {
    // A relative value is ignored, as the XDG base directory rules ask.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') return std::string(state) + "/quarno-tirel/scans";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] == '/' ? home : "/tmp") + "/.local/state/quarno-tirel/scans";
}

// None when the file cannot be opened, which O_NOFOLLOW also makes true of a symbolic link. A file
// that is not regular or is too large gives an empty string instead, which the decoders refuse for
// want of a header.
std::optional<std::string> StorageScanHistory::read(const std::string& file, std::size_t limit) const {
    const int descriptor = ::open((folder_ + "/" + file).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) return std::nullopt;
    struct stat status {};
    std::string bytes;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uint64_t>(status.st_size) <= maxFileBytes) {
        bytes.resize(std::min(limit, static_cast<std::size_t>(status.st_size)));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(descriptor, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // The file may have shrunk since fstat, so the string is cut to what was really read.
        bytes.resize(done);
    }
    ::close(descriptor);
    return bytes;
}

bool StorageScanHistory::save(const StorageScanSummary& summary) const {
    if (!makeFolders(folder_)) return false;
    const std::string key = folderKey(summary.rootPath());
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(summary.finished().time_since_epoch()).count();
    // Two scans finishing in one millisecond still get a file each.
    std::int64_t stamp = std::max<std::int64_t>(milliseconds, 0);
    std::string name;
    struct stat existing {};
    // The stamp goes up until a name is free: if 5000 is taken, 5001 is tried. It may thus differ
    // from the finish time, which is why listing sorts by the time stored in the file.
    do name = key + "-" + std::to_string(stamp++) + std::string(suffix);
    while (::lstat((folder_ + "/" + name).c_str(), &existing) == 0);
    // The leading dot makes isKeptName refuse the name, so a half-written file is not listed.
    // Being in the same folder lets rename replace the name in one step.
    std::string temporary = folder_ + "/." + name + "-XXXXXX";
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) return false;
    const std::string bytes = summary.encoded();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // The close comes first so that the descriptor is released after a short write too; close can
    // itself report a write error.
    const bool written = ::close(descriptor) == 0 && done == bytes.size();
    if (!written || ::rename(temporary.c_str(), (folder_ + "/" + name).c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Only the newest stay.
    std::vector<Entry> kept = list(summary.rootPath());
    // The list is newest first, so with 11 kept scans index 10, the oldest, goes. A failed unlink
    // does not change the result, as the summary is already in place.
    for (std::size_t i = keptPerFolder; i < kept.size(); ++i) ::unlink((folder_ + "/" + kept[i].file).c_str());
    return true;
}

std::vector<StorageScanHistory::Entry> StorageScanHistory::list(const std::string& rootPath) const {
    std::vector<Entry> entries;
    DIR* directory = ::opendir(folder_.c_str());
    if (!directory) return entries;
    const std::string key = folderKey(rootPath);
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(directory))
        if (isKeptName(entry->d_name, key) && names.size() < 1000) names.emplace_back(entry->d_name);
    ::closedir(directory);
    for (const std::string& name : names) {
        // Enough for any header: 60 bytes of fixed fields, a root path of at most 4096 and a
        // 4-byte record count make 4160.
        std::optional<std::string> head = read(name, 8192);
        if (!head) continue;
        std::optional<StorageScanSummary> summary = StorageScanSummary::decodeHeader(*head);
        // Two paths can share a hash, so the stored path is compared as well.
        if (!summary || summary->rootPath() != rootPath) continue;
        entries.push_back({name, summary->finished(), summary->state()});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.finished > b.finished; });
    return entries;
}

std::shared_ptr<const StorageScanSummary> StorageScanHistory::load(const Entry& entry,
                                                                   const std::string& rootPath) const {
    // The name must have the form made by `save`, which also keeps slashes out of it and the read
    // inside the folder.
    if (!isKeptName(entry.file, folderKey(rootPath))) return nullptr;
    std::optional<std::string> bytes = read(entry.file, maxFileBytes);
    if (!bytes) return nullptr;
    std::optional<StorageScanSummary> summary = StorageScanSummary::decode(*bytes);
    if (!summary || summary->rootPath() != rootPath) return nullptr;
    return std::make_shared<const StorageScanSummary>(std::move(*summary));
}

} // namespace quarno
