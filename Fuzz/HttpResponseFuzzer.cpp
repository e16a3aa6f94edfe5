/*
 * Checks that an HTTP response reads the same however its bytes are split on arrival. The input
 * supplies both the piece sizes and the response. The response is read once in one piece and once
 * in small ones, each time with a fresh reader, and the two outcomes are compared.
 */
#include "FuzzRule.h"

#include "QuarnoPlatform/HttpResponseReader.h"

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

struct Outcome {
    bool accepted = false, ended = false, complete = false, failed = false;
    std::optional<quarno::HttpResponseReader::Head> head;
    QByteArray body;
};

// Feeds the response in pieces of the given sizes (cycled), then ends the stream.
Outcome readResponse(QByteArrayView response, QByteArrayView pieceSizes) {
    quarno::HttpResponseReader reader;
    Outcome outcome;
    outcome.accepted = true;
    qsizetype at = 0, piece = 0;
    while (at < response.size() && outcome.accepted) {
        // Each size byte stands for 1 to 256 bytes, so even a zero byte moves the loop forward. An
        // empty list gives the whole response at once.
        const qsizetype length = pieceSizes.isEmpty()
                                     ? response.size()
                                     : 1 + static_cast<unsigned char>(pieceSizes[piece++ % pieceSizes.size()]);
        // The last piece is cut to what is left. The position may then step past the end, which
        // also stops the loop.
        outcome.accepted = reader.feed(response.sliced(at, std::min(length, response.size() - at)), outcome.body);
        at += length;
    }
    // The end of the stream is reported only to a reader that has refused nothing and still waits
    // for more.
    if (outcome.accepted && !reader.complete()) outcome.ended = reader.endOfStream();
    outcome.complete = reader.complete();
    outcome.failed = reader.failed();
    outcome.head = reader.head();
    return outcome;
}

} // namespace

// Input: up to 8 piece sizes, a NUL, then the bytes of a response.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf('\0');
    // Without a NUL among the first nine bytes the whole input is the response. No sizes, as then
    // or when the NUL comes first, makes the second reading go byte by byte.
    const QByteArrayView sizes = split >= 0 && split <= 8 ? input.first(split) : QByteArrayView();
    const QByteArrayView response = split >= 0 && split <= 8 ? input.sliced(split + 1) : input;

    const Outcome whole = readResponse(response, {});
    if (whole.head) FUZZ_RULE(whole.head->status >= 100 && whole.head->status <= 999);
    FUZZ_RULE(!(whole.complete && whole.failed));
    FUZZ_RULE(whole.body.size() <= response.size());
    // How the bytes arrive changes nothing.
    const Outcome pieces = readResponse(response, sizes.isEmpty() ? QByteArrayView("\0", 1) : sizes);
    FUZZ_RULE(pieces.complete == whole.complete && pieces.failed == whole.failed);
    FUZZ_RULE(pieces.body == whole.body);
    FUZZ_RULE(pieces.head.has_value() == whole.head.has_value());
    if (whole.head) FUZZ_RULE(pieces.head->status == whole.head->status && pieces.head->headers == whole.head->headers);
    return 0;
}
