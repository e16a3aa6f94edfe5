#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace quarno {

// A mute change that was written and is being watched to see whether it stays applied.
struct MicrophoneMuteVerification {
    struct Result {
        enum class Kind { pending, confirmed, failed };
        Kind kind = Kind::pending;
        QString message; // failed only

        static Result pending() { return {}; }
        static Result confirmed() { return {Kind::confirmed, {}}; }
        static Result failed(QString message) { return {Kind::failed, std::move(message)}; }
        bool operator==(const Result&) const = default;
    };

    std::uint32_t device = 0; // the device that was changed
    bool requested = false;   // the mute state that was written
    double startedAt = 0;     // monotonic seconds of the write

    // `currentDevice` is today's default input, `muted` the changed device's state; either may be unknown.
    Result evaluate(std::optional<std::uint32_t> currentDevice, std::optional<bool> muted, double now) const;
};

} // namespace quarno
