#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

namespace quarno {

// Every usage event of the family's apps, in their fixed order. The raw value is the
// name that goes on the wire; this app sends appOpened, the tirel* events, the update
// events and appUncleanExit.
enum class QuarnoEvent {
    appOpened,
    appSettings,
    appFeedback,
    onboardingStarted,
    onboardingFinished,
    appShortcut,
    appMenu,
    tirelDashboard,
    tirelOverlay,
    tirelCPU,
    tirelMemory,
    tirelNetwork,
    tirelDisk,
    tirelGPU,
    tirelBattery,
    recorderStarted,
    recorderStopped,
    recorderExported,
    recorderDiscarded,
    recorderTranscribed,
    speechModelDownloaded,
    speechModelDeleted,
    speechDictated,
    audioMuted,
    audioUnmuted,
    audioDeviceChanged,
    clipboardCopied,
    clipboardPinned,
    clipboardCleared,
    windowSnapped,
    windowRestored,
    windowLayoutSaved,
    captureScreen,
    captureWindow,
    captureRegion,
    captureAnnotated,
    notesCreated,
    notesSearched,
    notesExported,
    timerStarted,
    timerFinished,
    timerPaused,
    launcherOpened,
    launcherSearched,
    launcherLaunched,
    updateFound,
    updateDownloaded,
    updateInstalled,
    updateFailed,
    appUncleanExit,
};

inline constexpr std::size_t quarnoEventCount = 50;

QString rawValue(QuarnoEvent event);
// The event whose raw value is exactly `raw` (case-sensitive, whole text).
std::optional<QuarnoEvent> quarnoEventFromRaw(QStringView raw);
// All events in their fixed order.
const std::array<QuarnoEvent, quarnoEventCount>& allQuarnoEvents();

inline size_t qHash(QuarnoEvent event, size_t seed = 0) noexcept { return qHash(rawValue(event), seed); }

} // namespace quarno

template <>
struct std::hash<quarno::QuarnoEvent> {
    std::size_t operator()(quarno::QuarnoEvent event) const noexcept { return quarno::qHash(event); }
};
