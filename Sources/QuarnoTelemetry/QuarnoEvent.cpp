/*
 * Translates events to wire names and back through one table indexed by enumerator value, with the
 * list of all events built from the same numbering at compile time.
 */
#include "QuarnoTelemetry/QuarnoEvent.h"

namespace quarno {

namespace {

// Entry i belongs to the enumerator of value i, so a new event goes to the same position in both
// lists. A list that is too short still compiles and ends in null pointers.
constexpr std::array<const char*, quarnoEventCount> rawValues = {
    "app.opened",
    "app.settings",
    "app.feedback",
    "onboarding.started",
    "onboarding.finished",
    "app.shortcut",
    "app.menu",
    "tirel.dashboard",
    "tirel.overlay",
    "tirel.cpu",
    "tirel.memory",
    "tirel.network",
    "tirel.disk",
    "tirel.gpu",
    "tirel.battery",
    "recorder.started",
    "recorder.stopped",
    "recorder.exported",
    "recorder.discarded",
    "recorder.transcribed",
    "speech.modeldownloaded",
    "speech.modeldeleted",
    "speech.dictated",
    "audio.muted",
    "audio.unmuted",
    "audio.devicechanged",
    "clipboard.copied",
    "clipboard.pinned",
    "clipboard.cleared",
    "window.snapped",
    "window.restored",
    "window.layoutsaved",
    "capture.screen",
    "capture.window",
    "capture.region",
    "capture.annotated",
    "notes.created",
    "notes.searched",
    "notes.exported",
    "timer.started",
    "timer.finished",
    "timer.paused",
    "launcher.opened",
    "launcher.searched",
    "launcher.launched",
    "update.found",
    "update.downloaded",
    "update.installed",
    "update.failed",
    "app.uncleanexit",
};

// Relies on the enumerators running from 0 without gaps.
constexpr std::array<QuarnoEvent, quarnoEventCount> makeAllCases() {
    std::array<QuarnoEvent, quarnoEventCount> cases{};
    for (std::size_t i = 0; i < quarnoEventCount; ++i) cases[i] = static_cast<QuarnoEvent>(i);
    return cases;
}

constexpr std::array<QuarnoEvent, quarnoEventCount> allCases = makeAllCases();

} // namespace

// The index is unchecked: the event must be a declared enumerator.
QString rawValue(QuarnoEvent event) { return QString::fromLatin1(rawValues[static_cast<std::size_t>(event)]); }

// The position found is the event's value: "app.menu" matches at index 6, which is appMenu.
std::optional<QuarnoEvent> quarnoEventFromRaw(QStringView raw) {
    for (std::size_t i = 0; i < quarnoEventCount; ++i)
        if (raw == QLatin1StringView(rawValues[i])) return static_cast<QuarnoEvent>(i);
    return std::nullopt;
}

const std::array<QuarnoEvent, quarnoEventCount>& allQuarnoEvents() { return allCases; }

} // namespace quarno

// The last enumerator is 49, so the count must be 50. An event added after it has to be named here
// instead.
static_assert(static_cast<std::size_t>(quarno::QuarnoEvent::appUncleanExit) + 1 == quarno::quarnoEventCount);
