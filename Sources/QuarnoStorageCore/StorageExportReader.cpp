/*
 * Turns a JSON export of a directory tree into a StorageInventory in one forward pass, without
 * holding the whole text. The file and byte-view entry points wrap their data as a Source, and a
 * Parser reads it through a buffered Input. The parser checks the header, then appends items as
 * they arrive, with a stack of open folders in place of recursion. Format and read errors travel
 * as Failure exceptions and become a reason with a byte offset; cancellation or a limit ends the
 * loop early and still yields the inventory built so far.
 */
#include "QuarnoStorageCore/StorageExportReader.h"

#include "QuarnoStorageCore/StorageCancellation.h"
#include "QuarnoStorageCore/StorageInventoryBuilder.h"
#include "QuarnoStorageCore/StoragePackages.h"

#include "QuarnoFoundation/Clock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quarno {

namespace {

// The sentence of a reason: %1 the byte where reading stopped, %2 the system's words for errno.
const char* sentenceOf(StorageExportError::Reason reason) {
    using Reason = StorageExportError::Reason;
    switch (reason) {
    case Reason::unreadable:
        return "The file could not be read (%2) at byte %1.";
    case Reason::notExport:
        return "This is not a disk-usage export file: it does not start like one at byte %1.";
    case Reason::version:
        return "This export file has a format version that cannot be read at byte %1.";
    case Reason::truncated:
        return "The export file ends too early at byte %1.";
    case Reason::malformed:
        return "The export file is damaged at byte %1.";
    case Reason::badName:
        return "The export file holds a name no file can have at byte %1.";
    case Reason::badNumber:
        return "The export file holds a size or count that is negative, fractional or too large at byte %1.";
    case Reason::tooDeep:
        return "The export file nests folders too deeply at byte %1.";
    }
    return "The export file is damaged at byte %1.";
}

} // namespace

std::string StorageExportError::description() const {
    const std::string_view sentence = sentenceOf(reason);
    std::string text;
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        // Only %1 and %2 are replaced; another percent sign is copied as it stands. Inserted text
        // is not scanned again, so a percent sign in the system's words does no harm.
        if (sentence[i] == '%' && i + 1 < sentence.size() && (sentence[i + 1] == '1' || sentence[i + 1] == '2')) {
            text += sentence[i + 1] == '1' ? std::to_string(offset) : std::string(std::strerror(error));
            ++i;
        } else {
            text += sentence[i];
        }
    }
    return text;
}

namespace {

using Reason = StorageExportError::Reason;

// Thrown inside the reader only, caught by `read`.
struct Failure {
    Reason reason;
    std::uint64_t offset;
    // The errno of a failed source read; 0 for the other reasons.
    int error = 0;
};

constexpr std::size_t bufferSize = 1 << 16;
// Longer keys are cut to this many bytes. The keys compared below are all shorter, so a cut key
// cannot match one and its value is skipped as unknown.
constexpr std::size_t keyLength = 32;
constexpr std::size_t metadataTextLength = 256;
constexpr std::size_t skippedNesting = 64;
constexpr std::uint32_t checkEvery = 4096;

// Seconds a date of the system clock can hold (it counts nanoseconds in 64 bits, about
// 292 years either side of 1970); any other time is left out as unknown.
std::optional<std::int64_t> withinDates(std::int64_t seconds) {
    // 2^33 is 8589934592 seconds, about 272 years, which stays inside the 292 years the clock can
    // hold.
    constexpr std::int64_t reach = std::int64_t{1} << 33;
    if (seconds < -reach || seconds > reach) return std::nullopt;
    return seconds;
}

// Buffered bytes of the source with their position.
class Input {
public:
    // Only a reference to the source is kept, so it must outlive this object. The buffer starts
    // empty, and the first peek fills it.
    explicit Input(const StorageExportReader::Source& source)
        : source_(source), buffer_(new char[bufferSize]), at_(buffer_.get()), end_(buffer_.get()) {}

    // Bytes of earlier buffers plus the position in this one: 10 bytes into the second buffer,
    // after a full first one of 65536, gives 65546.
    std::uint64_t offset() const { return consumed_ + static_cast<std::uint64_t>(at_ - buffer_.get()); }
    [[noreturn]] void fail(Reason reason) const { throw Failure{reason, offset()}; }
    // Fails at the byte just consumed.
    [[noreturn]] void failBefore(Reason reason) const { throw Failure{reason, offset() - 1}; }

    // The next byte, or −1 at the end.
    int peek() {
        if (at_ == end_ && !refill()) return -1;
        return static_cast<unsigned char>(*at_);
    }
    // Does not check for the end, so it may be called only after a peek has returned a byte.
    void skip() { ++at_; }
    int next() {
        int c = peek();
        if (c >= 0) ++at_;
        return c;
    }
    // The next byte that is not white space, not consumed.
    int peekToken() {
        for (;;) {
            if (at_ == end_ && !refill()) return -1;
            const char c = *at_;
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return static_cast<unsigned char>(c);
            ++at_;
        }
    }
    int nextToken() {
        int c = peekToken();
        if (c >= 0) ++at_;
        return c;
    }
    void expect(char wanted) {
        int c = nextToken();
        if (c < 0) {
            fail(Reason::truncated);
        }
        // nextToken has already stepped over the wrong byte, so the offset goes back by one to
        // point at it.
        if (c != static_cast<unsigned char>(wanted)) failBefore(Reason::malformed);
    }
    // The unread bytes of the buffer, for fast scans.
    const char* at() const { return at_; }
    const char* end() const { return end_; }
    // The target must lie between at() and end().
    void advance(const char* to) { at_ = to; }

private:
    // Called only once at_ has reached end_. The old length is added to consumed_ before the
    // pointers are reset, or offset() would lose those bytes. Repeated calls at the end add 0.
    bool refill() {
        consumed_ += static_cast<std::uint64_t>(end_ - buffer_.get());
        at_ = end_ = buffer_.get();
        // Once the source has returned 0 it is not asked again, so peeking at the end can be
        // repeated freely.
        if (ended_) return false;
        for (;;) {
            std::ptrdiff_t n = source_(buffer_.get(), bufferSize);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw Failure{Reason::unreadable, consumed_, errno};
            if (n == 0) {
                ended_ = true;
                return false;
            }
            end_ = buffer_.get() + n;
            return true;
        }
    }

    const StorageExportReader::Source& source_;
    std::unique_ptr<char[]> buffer_;
    const char* at_;
    const char* end_;
    std::uint64_t consumed_ = 0;
    bool ended_ = false;
};

// Writes one to four bytes by the size of the code: 0x20AC becomes E2 82 AC. Surrogate halves must
// be replaced beforehand, as the string reader does, because they would be encoded like any other
// three-byte code.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The fields of one item that the inventory uses.
struct Info {
    std::string name;
    // Offset of the name's opening quote, so that a bad name is reported where it starts and not
    // where reading had got to.
    std::uint64_t nameAt = 0;
    bool named = false;
    std::uint64_t asize = 0;
    std::uint64_t dsize = 0;
    // Left empty when the file gives none; the item then takes the device of its folder.
    std::optional<std::uint64_t> dev;
    std::optional<std::uint64_t> ino;
    std::uint64_t nlink = 0;
    std::optional<std::int64_t> mtime;
    std::optional<std::uint64_t> mode;
    bool hlnkc = false;
    bool readError = false;
    bool notreg = false;
    // Set when either size is present, even as 0. It separates an empty file from an item whose
    // size was never learned.
    bool sized = false;
    bool excluded = false;
    bool otherVolume = false;

    // One Info is reused for all items, so a field missed here would carry over into the next one.
    // nameAt can stay: an item without a name is refused, and reading a name sets it.
    void reset() {
        name.clear();
        named = hlnkc = readError = notreg = sized = excluded = otherVolume = false;
        asize = dsize = nlink = 0;
        dev.reset();
        ino.reset();
        mtime.reset();
        mode.reset();
    }
};

// Good for one run: run() moves the nodes, issues and metadata into its result. The constructor's
// references are kept and must outlive the parser, and the time limit counts from construction.
class Parser {
public:
    Parser(Input& input, const StorageScanOptions& options, const StorageCancellation* cancellation, const Clock& clock,
           const StorageExportReader::Progress& progress)
        : in_(input), options_(options), cancellation_(cancellation), clock_(clock), progress_(progress),
          began_(clock.monotonic()) {}

    StorageExportReader::Result run();

private:
    // One folder whose closing bracket has not been read yet. A node of −1 passes down to the
    // folders inside it, so a whole subtree can be checked without being stored.
    struct Frame {
        std::int64_t node; // −1 inside a folder that is not read
        std::uint64_t device;
        std::int64_t depth;
    };

    // Strings: bytes between quotes with JSON escapes undone. Longer than `limit` fails
    // with `tooLong`, or is cut short (and reported) when `tooLong` is malformed-free.
    bool string(std::string& out, std::size_t limit);
    std::uint64_t unsignedNumber();
    std::int64_t signedNumber();
    bool boolean();
    void skipValue();
    void skipString();
    void skipNumber();
    void literal(const char* word);
    void metadata();
    void info(Info& out);
    void validateName(const Info& item, bool root);
    std::int64_t appendItem(const Info& item, bool folder, const Frame& parent);
    void mark(std::int64_t node, StorageIssueReason reason);
    bool stopRequested();

    Input& in_;
    const StorageScanOptions& options_;
    const StorageCancellation* cancellation_;
    const Clock& clock_;
    const StorageExportReader::Progress& progress_;
    double began_;
    std::uint64_t logicalBytes_ = 0;
    std::uint32_t sinceCheck_ = 0;

    StorageExportMetadata metadata_;
    std::unique_ptr<StorageInventoryBuilder> nodes_;
    // Device and inode of the hard-linked items whose sizes have been counted.
    std::unordered_set<StorageIdentity> links_;
    std::vector<StorageIssue> issues_;
    // Counts every issue, while issues_ stops growing at 256.
    std::int64_t issueCount_ = 0;
    StorageScanState state_ = StorageScanState::complete;
    std::vector<Frame> open_;
    std::string scratch_;
};

// Returns false when the text was cut. The rest of a cut string is still read and checked, so
// parsing resumes after its closing quote.
bool Parser::string(std::string& out, std::size_t limit) {
    out.clear();
    in_.expect('"');
    bool cut = false;
    auto keep = [&](const char* from, std::size_t length) {
        // out never exceeds the limit, so the subtraction cannot wrap. With a limit of 32, 30
        // bytes held and 5 arriving, 2 are kept. The cut counts bytes and may fall inside a UTF-8
        // character.
        if (out.size() + length > limit) {
            length = limit - out.size();
            cut = true;
        }
        out.append(from, length);
    };
    for (;;) {
        // Plain bytes in one go, up to a quote, a backslash or a control byte.
        const char* at = in_.at();
        const char* end = in_.end();
        const char* plain = at;
        while (plain != end) {
            const auto c = static_cast<unsigned char>(*plain);
            if (c == '"' || c == '\\' || c < 0x20) break;
            ++plain;
        }
        // The run must be copied before the peek below, because a refill overwrites the buffer it
        // lies in.
        keep(at, static_cast<std::size_t>(plain - at));
        in_.advance(plain);
        int c = in_.peek(); // refills when the buffer ran out
        if (c < 0) in_.fail(Reason::truncated);
        // A plain byte here means the run stopped at the end of the buffer; the scan goes on in
        // the newly filled one.
        if (c != '"' && c != '\\' && c >= 0x20) continue;
        if (c == '"') {
            in_.skip();
            return !cut;
        }
        if (c < 0x20) in_.fail(Reason::malformed);
        in_.skip();
        int escape = in_.next();
        std::string decoded;
        switch (escape) {
        case -1:
            in_.fail(Reason::truncated);
        case '"':
            decoded = "\"";
            break;
        case '\\':
            decoded = "\\";
            break;
        case '/':
            decoded = "/";
            break;
        case 'b':
            decoded = "\b";
            break;
        case 'f':
            decoded = "\f";
            break;
        case 'n':
            decoded = "\n";
            break;
        case 'r':
            decoded = "\r";
            break;
        case 't':
            decoded = "\t";
            break;
        case 'u': {
            auto hex4 = [&]() -> std::uint32_t {
                std::uint32_t value = 0;
                for (int i = 0; i < 4; ++i) {
                    int h = in_.next();
                    if (h < 0) in_.fail(Reason::truncated);
                    value <<= 4;
                    if (h >= '0' && h <= '9') value |= static_cast<std::uint32_t>(h - '0');
                    else if (h >= 'a' && h <= 'f') value |= static_cast<std::uint32_t>(h - 'a' + 10);
                    else if (h >= 'A' && h <= 'F') value |= static_cast<std::uint32_t>(h - 'A' + 10);
                    else in_.fail(Reason::malformed);
                }
                return value;
            };
            std::uint32_t code = hex4();
            if (code >= 0xD800 && code < 0xDC00) {
                // A pair makes one character; a lone half has none and becomes U+FFFD.
                if (in_.peek() == '\\') {
                    in_.skip();
                    if (in_.next() != 'u') in_.fail(Reason::malformed);
                    std::uint32_t low = hex4();
                    if (low >= 0xDC00 && low < 0xE000) {
                        // Each half carries 10 bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                        // 0x1F600.
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else {
                        appendUtf8(decoded, 0xFFFD);
                        code = low >= 0xD800 && low < 0xE000 ? 0xFFFD : low;
                    }
                } else {
                    code = 0xFFFD;
                }
            } else if (code >= 0xDC00 && code < 0xE000) {
                code = 0xFFFD;
            }
            appendUtf8(decoded, code);
            break;
        }
        default:
            in_.failBefore(Reason::malformed);
        }
        keep(decoded.data(), decoded.size());
    }
}

std::uint64_t Parser::unsignedNumber() {
    int c = in_.peekToken();
    if (c < 0) in_.fail(Reason::truncated);
    if (c == '-') in_.fail(Reason::badNumber);
    if (c < '0' || c > '9') in_.fail(Reason::malformed);
    std::uint64_t value = 0;
    while ((c = in_.peek()) >= '0' && c <= '9') {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests for overflow before multiplying. After 1844674407370955161 a final 5 still fits
        // and gives the 64-bit maximum, while a 6 fails. The digit is not consumed yet, so the
        // offset points at it.
        if (value > (UINT64_MAX - digit) / 10) in_.fail(Reason::badNumber);
        value = value * 10 + digit;
        in_.skip();
    }
    // Fractions and exponents are refused even when the value is whole, such as 1.0 or 1e3.
    if (c == '.' || c == 'e' || c == 'E') in_.fail(Reason::badNumber);
    return value;
}

std::int64_t Parser::signedNumber() {
    int c = in_.peekToken();
    bool negative = c == '-';
    if (negative) in_.skip();
    std::uint64_t magnitude = unsignedNumber();
    if (magnitude > static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0)) in_.fail(Reason::badNumber);
    // The detour by one reaches the smallest value without overflow: a magnitude of 2^63 does not
    // fit in a signed number, but 2^63 − 1 does, and it is negated before the last 1 is taken off.
    if (negative) return magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
    return static_cast<std::int64_t>(magnitude);
}

// Looks no further than the word itself. In "truex" the x is refused by the caller, which wants a
// comma or a closing bracket next.
void Parser::literal(const char* word) {
    for (const char* letter = word; *letter; ++letter) {
        int c = in_.next();
        if (c < 0) in_.fail(Reason::truncated);
        if (c != *letter) in_.fail(Reason::malformed);
    }
}

bool Parser::boolean() {
    int c = in_.peekToken();
    if (c == 't') {
        literal("true");
        return true;
    }
    if (c == 'f') {
        literal("false");
        return false;
    }
    // A null counts as false, the same as leaving the key out.
    if (c == 'n') {
        literal("null");
        return false;
    }
    if (c < 0) in_.fail(Reason::truncated);
    in_.fail(Reason::malformed);
}

// Steps over a string without storing it. Surrogate halves are not paired up here, since no text
// is produced from them.
void Parser::skipString() {
    in_.expect('"');
    for (;;) {
        int c = in_.next();
        if (c < 0) in_.fail(Reason::truncated);
        if (c == '"') return;
        if (c < 0x20) in_.fail(Reason::malformed);
        if (c == '\\') {
            c = in_.next();
            if (c < 0) in_.fail(Reason::truncated);
            if (c == 'u') {
                for (int i = 0; i < 4; ++i) {
                    int h = in_.next();
                    if (h < 0) in_.fail(Reason::truncated);
                    if (!std::isxdigit(h)) in_.fail(Reason::malformed);
                }
            } else if (!std::strchr("\"\\/bfnrt", c)) {
                in_.fail(Reason::malformed);
            }
        }
    }
}

void Parser::skipNumber() {
    // At least one digit is required at each place this is called, so "-", "1." and "1e" are
    // refused.
    auto digits = [&] {
        int count = 0;
        while (in_.peek() >= '0' && in_.peek() <= '9') {
            in_.skip();
            ++count;
        }
        if (count == 0) in_.peek() < 0 ? in_.fail(Reason::truncated) : in_.fail(Reason::malformed);
    };
    if (in_.peek() == '-') in_.skip();
    digits();
    if (in_.peek() == '.') {
        in_.skip();
        digits();
    }
    if (in_.peek() == 'e' || in_.peek() == 'E') {
        in_.skip();
        if (in_.peek() == '+' || in_.peek() == '-') in_.skip();
        digits();
    }
}

// Any JSON value, checked but not kept; nesting is bounded.
void Parser::skipValue() {
    // The closing brackets still owed, innermost last, in place of recursion. For [1,{"a":2}] it
    // holds ], then ] and }, and is empty again when the value ends.
    std::vector<char> closers;
    for (;;) {
        const int c = in_.peekToken();
        if (c < 0) in_.fail(Reason::truncated);
        if (c == '[' || c == '{') {
            // With 64 containers open, one more fails, even an empty one.
            if (closers.size() >= skippedNesting) in_.fail(Reason::tooDeep);
            in_.skip();
            const char closer = c == '[' ? ']' : '}';
            // An empty container is a complete value and falls through to the loop below. One with
            // content goes round again for its first element, and an object has its first key and
            // colon read beforehand, so the outer loop meets only values.
            if (in_.peekToken() == closer) {
                in_.skip();
            } else {
                closers.push_back(closer);
                if (closer == '}') {
                    skipString();
                    in_.expect(':');
                }
                continue;
            }
        } else if (c == '"') {
            skipString();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            skipNumber();
        } else if (c == 't') {
            literal("true");
        } else if (c == 'f') {
            literal("false");
        } else if (c == 'n') {
            literal("null");
        } else {
            in_.fail(Reason::malformed);
        }
        // A value ended: close what ends here, or go on to the next element.
        for (;;) {
            // Returns before reading another token, so the comma or bracket after the value is
            // left to the caller.
            if (closers.empty()) return;
            const int d = in_.nextToken();
            if (d < 0) in_.fail(Reason::truncated);
            if (d == closers.back()) {
                closers.pop_back();
                // The container just closed is itself a finished value, so the same question is
                // put to the one around it.
                continue;
            }
            if (d != ',') in_.failBefore(Reason::malformed);
            if (closers.back() == '}') {
                skipString();
                in_.expect(':');
            }
            break;
        }
    }
}

void Parser::metadata() {
    in_.expect('{');
    if (in_.peekToken() == '}') {
        in_.skip();
        return;
    }
    std::string key, text;
    for (;;) {
        if (in_.peekToken() < 0) in_.fail(Reason::truncated);
        // Also refuses a comma directly before the closing brace, because a quote must come next.
        string(key, keyLength);
        in_.expect(':');
        const bool textKey = key == "progname" || key == "progver" || key == "host";
        // A text key with another kind of value is skipped like an unknown key. If a key comes
        // twice, the later text that fits wins.
        if (textKey && in_.peekToken() == '"') {
            // Over-long texts are not kept: they would only be shown cut.
            if (string(text, metadataTextLength))
                (key == "progname" ? metadata_.program : key == "progver" ? metadata_.version : metadata_.host) = text;
        } else if (key == "timestamp" && (in_.peekToken() == '-' || std::isdigit(in_.peekToken()))) {
            // A time out of range leaves the field empty, and the inventory is then dated by the
            // clock. A fractional one fails the whole file.
            metadata_.timestamp = withinDates(signedNumber());
        } else {
            skipValue();
        }
        int c = in_.nextToken();
        if (c == '}') return;
        if (c < 0) in_.fail(Reason::truncated);
        if (c != ',') in_.failBefore(Reason::malformed);
    }
}

void Parser::info(Info& out) {
    out.reset();
    in_.expect('{');
    if (in_.peekToken() == '}') in_.fail(Reason::malformed); // no name
    std::string key;
    for (;;) {
        if (in_.peekToken() < 0) in_.fail(Reason::truncated);
        string(key, keyLength);
        in_.expect(':');
        if (key == "name") {
            if (in_.peekToken() != '"') in_.fail(Reason::malformed);
            // The peek above has passed any white space, so this is the offset of the quote
            // itself.
            out.nameAt = in_.offset();
            // A name is never shortened, unlike other texts: one over the limit fails the file,
            // since a cut name would stand for a different entry.
            if (!string(out.name, StorageExportReader::maxNameLength)) throw Failure{Reason::badName, out.nameAt};
            out.named = true;
        } else if (key == "asize") {
            out.asize = unsignedNumber();
            out.sized = true;
        } else if (key == "dsize") {
            out.dsize = unsignedNumber();
            out.sized = true;
        } else if (key == "dev") {
            out.dev = unsignedNumber();
        } else if (key == "ino") {
            out.ino = unsignedNumber();
        } else if (key == "nlink") {
            out.nlink = unsignedNumber();
        } else if (key == "mode") {
            out.mode = unsignedNumber();
        } else if (key == "mtime") {
            out.mtime = withinDates(signedNumber());
        } else if (key == "hlnkc") {
            out.hlnkc = boolean();
        } else if (key == "read_error") {
            out.readError = boolean();
        } else if (key == "notreg") {
            out.notreg = boolean();
        } else if (key == "excluded") {
            if (in_.peekToken() == '"') {
                string(scratch_, keyLength);
                // Any string marks the item as excluded; its text only decides which reason is
                // recorded.
                out.excluded = true;
                out.otherVolume = scratch_ == "othfs" || scratch_ == "otherfs" || scratch_ == "kernfs";
            } else {
                out.excluded = boolean();
            }
        } else {
            // Unknown keys are checked for valid JSON and passed over, so additions to the format
            // do not stop the reader.
            skipValue();
        }
        int c = in_.nextToken();
        if (c == '}') break;
        if (c < 0) in_.fail(Reason::truncated);
        if (c != ',') in_.failBefore(Reason::malformed);
    }
    if (!out.named) in_.fail(Reason::malformed);
}

void Parser::validateName(const Info& item, bool root) {
    const std::string& name = item.name;
    bool bad = name.empty() || name.find('\0') != std::string::npos;
    if (!root) bad = bad || name == "." || name == ".." || name.find('/') != std::string::npos;
    if (bad) throw Failure{Reason::badName, item.nameAt};
}

void Parser::mark(std::int64_t node, StorageIssueReason reason) {
    nodes_->markIncomplete(node);
    ++issueCount_;
    // After 300 issues the list holds the first 256 and issueCount_ says 300.
    if (issues_.size() < 256) issues_.push_back({node, reason});
}

std::int64_t Parser::appendItem(const Info& item, bool folder, const Frame& parent) {
    StorageKind kind = StorageKind::file;
    if (folder) {
        kind = StoragePackages::isPackageName(item.name) ? StorageKind::package : StorageKind::directory;
    } else if (item.readError && !item.sized) {
        kind = StorageKind::unavailable;
    } else if (item.notreg) {
        // Without a mode, a sized item that is not a regular file is a link: pipes,
        // sockets and devices have no size of their own.
        const bool link = item.mode ? (*item.mode & S_IFMT) == S_IFLNK : item.asize != 0 || item.dsize != 0;
        // With a mode of octal 0120777 the type bits are 0120000, which is S_IFLNK, so the sizes
        // are not consulted.
        kind = link ? StorageKind::symbolicLink : StorageKind::other;
    }
    StorageMetadata metadata;
    metadata.device = item.dev.value_or(parent.device);
    metadata.inode = item.ino.value_or(0);
    metadata.modified.seconds = item.mtime.value_or(0);
    const bool described = kind != StorageKind::unavailable;
    // A negative parent node means the root, which has no parent. An unavailable item is appended
    // without metadata, as nothing is known about it.
    const std::int64_t id = nodes_->append(parent.node < 0 ? std::optional<std::int64_t>() : parent.node, item.name,
                                           kind, described ? &metadata : nullptr);
    if (!folder && described && kind != StorageKind::other && !item.excluded && item.sized) {
        // Without an inode there is nothing to compare links by, so such an item is counted on its
        // own.
        const bool linked = (item.hlnkc || item.nlink > 1) && item.ino;
        // The first link to an inode carries the sizes and later ones are only flagged. Three
        // links of 4096 bytes add 4096 to logicalBytes_, not 12288.
        if (linked && !links_.insert({metadata.device, *item.ino}).second) nodes_->setCountedElsewhere(id);
        else {
            nodes_->setSizes(id, item.asize, item.dsize);
            logicalBytes_ += item.asize;
        }
    }
    // Exclusion outranks a read error, so an item with both gets one issue.
    if (item.excluded) mark(id, item.otherVolume ? StorageIssueReason::otherVolume : StorageIssueReason::excluded);
    else if (item.readError) mark(id, StorageIssueReason::unreadable);
    return id;
}

bool Parser::stopRequested() {
    // The clock, the token and the progress callback are touched once in 4096 calls, to keep the
    // cost per item low. A small export therefore finishes without any progress report.
    if (++sinceCheck_ < checkEvery) return false;
    sinceCheck_ = 0;
    if (progress_) progress_({nodes_->count(), logicalBytes_, clock_.monotonic() - began_});
    if (cancellation_ && cancellation_->isCancelled()) {
        state_ = StorageScanState::cancelled;
        // A cancelled run flags its open folders without recording issues, whereas the time limit
        // below records one for each open folder that is being kept.
        for (const Frame& frame : open_)
            if (frame.node >= 0) nodes_->markIncomplete(frame.node); // spreads upward in build
        return true;
    }
    if (clock_.monotonic() - began_ >= options_.maxDuration()) {
        state_ = StorageScanState::limited;
        // Innermost folder first, so if the issue list fills up, the folder where reading stopped
        // is the likelier one to be listed.
        for (auto frame = open_.rbegin(); frame != open_.rend(); ++frame)
            if (frame->node >= 0) mark(frame->node, StorageIssueReason::timeLimit);
        return true;
    }
    return false;
}

StorageExportReader::Result Parser::run() {
    if (in_.peekToken() != '[') in_.fail(in_.peekToken() < 0 ? Reason::truncated : Reason::notExport);
    in_.skip();
    if (int c = in_.peekToken(); c < '0' || c > '9') in_.fail(c < 0 ? Reason::truncated : Reason::notExport);
    // Kept because reading the number moves the offset past it; both version failures point back
    // here.
    const std::uint64_t versionAt = in_.offset();
    if (unsignedNumber() != 1) throw Failure{Reason::version, versionAt};
    in_.expect(',');
    // The second number may vary up to 10000, while the first must be exactly 1.
    if (unsignedNumber() > 10000) throw Failure{Reason::version, versionAt};
    in_.expect(',');
    metadata();
    in_.expect(',');
    if (int c = in_.peekToken(); c != '[') in_.fail(c < 0 ? Reason::truncated : Reason::malformed);
    in_.skip();

    Info item;
    info(item);
    validateName(item, true);
    // The builder takes the root's name, so it can be made only once the root has been read. The
    // entry count passed with it is capped at 1048576, however high the option is set.
    nodes_ = std::make_unique<StorageInventoryBuilder>(
        item.name, static_cast<std::size_t>(std::min<std::int64_t>(options_.maxEntries(), 1 << 20)));
    nodes_->markImported();
    const std::int64_t root = appendItem(item, true, Frame{-1, 0, 0});
    // An excluded root opens as −1: everything below it is checked but not kept.
    open_.push_back({item.excluded ? -1 : root, item.dev.value_or(0), 0});

    bool stopped = false;
    // Each turn reads either a closing bracket or a comma and one item. In
    // [{"name":"a"},{"name":"b"}] the first object names the folder, b is its child, and the
    // bracket pops the folder.
    while (!open_.empty() && !stopped) {
        int c = in_.nextToken();
        if (c == ']') {
            open_.pop_back();
            continue;
        }
        if (c < 0) in_.fail(Reason::truncated);
        if (c != ',') in_.failBefore(Reason::malformed);
        c = in_.peekToken();
        const bool folder = c == '[';
        if (folder) in_.skip();
        else if (c != '{') c < 0 ? in_.fail(Reason::truncated) : in_.fail(Reason::malformed);
        const std::uint64_t at = in_.offset();
        info(item);
        validateName(item, false);
        // A copy, because a push_back further down may move the frames and leave a reference
        // dangling.
        const Frame parent = open_.back();
        if (parent.node < 0) {
            // Inside a folder that is not read: checked, not kept.
            if (folder) {
                if (open_.size() >= StorageExportReader::maxNesting) throw Failure{Reason::tooDeep, at};
                open_.push_back({-1, 0, parent.depth + 1});
            }
            continue;
        }
        // Tested before appending, so the item that does not fit is dropped and its folder is
        // marked. The break leaves folders open, which also skips the checks on the end of the
        // file.
        if (nodes_->count() >= options_.maxEntries()) {
            state_ = StorageScanState::limited;
            mark(parent.node, StorageIssueReason::entryLimit);
            break;
        }
        const std::int64_t id = appendItem(item, folder, parent);
        if (folder) {
            if (open_.size() >= StorageExportReader::maxNesting) throw Failure{Reason::tooDeep, at};
            bool entered = !item.excluded;
            // The root has depth 0. With a limit of 1 its folders are entered; a folder inside one
            // of those is kept as a node, but its contents are not.
            if (entered && parent.depth >= options_.maxDepth()) {
                mark(id, StorageIssueReason::depthLimit);
                entered = false;
            }
            // Pushed even when not entered, because its closing bracket still has to be matched.
            open_.push_back({entered ? id : -1, item.dev.value_or(parent.device), parent.depth + 1});
        }
        // Comes after the push, so a folder opened just now is among those marked when reading
        // stops.
        stopped = stopRequested();
    }
    if (open_.empty()) {
        // Anything after the tree is a later addition to the format: checked, not read.
        for (;;) {
            const int c = in_.nextToken();
            if (c == ']') break;
            if (c < 0) in_.fail(Reason::truncated);
            if (c != ',') in_.failBefore(Reason::malformed);
            skipValue();
        }
        // Only white space may follow the outermost bracket.
        if (in_.peekToken() >= 0) in_.fail(Reason::malformed);
    }
    // A cancelled or limited state is kept; only a run that reached the end can be lowered to
    // partial.
    if (state_ == StorageScanState::complete && nodes_->hasIncomplete()) state_ = StorageScanState::partial;

    using namespace std::chrono;
    // The bound on timestamps makes this conversion fit: 2^33 seconds are about 8.59e18
    // nanoseconds, below the 64-bit limit of 9.22e18. The same time is passed to the builder
    // twice.
    const system_clock::time_point when =
        metadata_.timestamp
            ? system_clock::time_point(duration_cast<system_clock::duration>(seconds(*metadata_.timestamp)))
            : clock_.now();
    StorageExportReader::Result result;
    result.inventory = std::make_shared<const StorageInventory>(
        std::move(*nodes_).build(Uuid::random(), when, when, state_, std::move(issues_), issueCount_));
    result.metadata = std::move(metadata_);
    return result;
}

} // namespace

StorageExportReader::Result StorageExportReader::read(const Source& source, const StorageScanOptions& options,
                                                      const StorageCancellation* cancellation, const Clock* clock,
                                                      const Progress& progress) {
    // Created outside the try block so that its offset can still be read in a handler.
    Input input(source);
    Parser parser(input, options, cancellation, clock ? *clock : Clock::system(), progress);
    try {
        return parser.run();
    } catch (const Failure& failure) {
        // A fresh result carries just the error; nodes read before the failure are dropped with
        // the parser.
        Result result;
        result.error = StorageExportError{failure.reason, failure.offset, failure.error};
        return result;
    } catch (const std::length_error&) {
        // The name store is full: more names than any scan holds.
        Result result;
        result.error = StorageExportError{Reason::tooDeep, input.offset(), 0};
        return result;
    }
}

StorageExportReader::Result StorageExportReader::read(std::string_view bytes, const StorageScanOptions& options) {
    return read(
        [&bytes](char* buffer, std::size_t capacity) -> std::ptrdiff_t {
            // Each call takes up to one buffer from the front of the view. Once the view is empty
            // it returns 0, which Input takes as the end.
            const std::size_t n = std::min(capacity, bytes.size());
            std::memcpy(buffer, bytes.data(), n);
            bytes.remove_prefix(n);
            return static_cast<std::ptrdiff_t>(n);
        },
        options);
}

StorageExportReader::Result StorageExportReader::readFile(const std::string& path, const StorageScanOptions& options,
                                                          const StorageCancellation* cancellation,
                                                          const Progress& progress) {
    // O_NOCTTY keeps a path that names a terminal from becoming the controlling terminal, and
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        Result result;
        result.error = StorageExportError{Reason::unreadable, 0, errno};
        return result;
    }
    // The null clock selects the system clock. A failed ::read returns a negative count with errno
    // set, which is what Input expects of a source.
    Result result =
        read([descriptor](char* buffer, std::size_t capacity) { return ::read(descriptor, buffer, capacity); }, options,
             cancellation, nullptr, progress);
    ::close(descriptor);
    return result;
}

} // namespace quarno
