/*
 * Reads and flips the mute state of the default microphone and publishes it as text and flags. A
 * one-second timer drives refresh, which compares the published values before and after read and
 * emits changed only on a difference. toggle writes the new state and stores a verification_;
 * while that is set, read asks it for a verdict instead of showing the device. A second, faster
 * timer runs during this confirmation, and both timers end up in the same read.
 */
#include "QuarnoUI/MicrophoneController.h"

#include "QuarnoFoundation/Clock.h"
#include "QuarnoPlatform/RunningProcesses.h"

#include <QTimer>

namespace quarno {

namespace {
constexpr int refreshIntervalMs = 1000;
constexpr int verificationIntervalMs = 200;
// Eight passes of 200 ms reach 1.6 s, just beyond the 1.5 s that MicrophoneMuteVerification wants
// before it confirms.
constexpr int verificationPassCount = 8;
} // namespace

const MicrophoneController::MuteUtility& MicrophoneController::muteUtility() {
    static const MuteUtility utility{QStringLiteral("mictray"), QStringLiteral("MicTray")};
    return utility;
}

QString MicrophoneController::utilityMessage(const QString& displayName) {
    //: %1 the name of another program that controls the microphone
    return tr("The microphone change did not stay applied. %1 is running and may override it. Quit %1 to let "
              "Quarno control mute, or use %1 instead.")
        .arg(displayName);
}

MicrophoneController::MicrophoneController(AudioInputDevices& devices, QObject* parent)
    : MicrophoneController(devices, Clock::system(), &RunningProcesses::isRunning, parent) {}

MicrophoneController::MicrophoneController(AudioInputDevices& devices, const Clock& clock,
                                           ProgramRunning programRunning, QObject* parent)
    : QObject(parent), devices_(devices), clock_(clock), programRunning_(std::move(programRunning)),
      refreshTimer_(new QTimer(this)), verificationTimer_(new QTimer(this)) {
    refreshTimer_->setInterval(refreshIntervalMs);
    connect(refreshTimer_, &QTimer::timeout, this, &MicrophoneController::refresh);
    verificationTimer_->setInterval(verificationIntervalMs);
    connect(verificationTimer_, &QTimer::timeout, this, &MicrophoneController::verificationPass);
}

MicrophoneController::~MicrophoneController() = default;

bool MicrophoneController::isRunning() const { return refreshTimer_->isActive(); }

MicrophoneController::Published MicrophoneController::published() const {
    // These are the values that decide whether changed is emitted; deviceID_ is not among them.
    return {isMuted_, deviceName_, status_, canToggle_, lastActionError_};
}

void MicrophoneController::announceIfChanged(const Published& before) {
    if (published() != before) emit changed();
}

void MicrophoneController::start() {
    if (refreshTimer_->isActive()) return;
    // The first read happens at once, so callers need not wait a second for real values.
    refresh();
    refreshTimer_->start();
}

void MicrophoneController::stop() {
    refreshTimer_->stop();
    verificationTimer_->stop();
    // Dropped before the refresh; otherwise read could answer with the confirming text after both
    // timers have stopped. The mute that was written is not taken back.
    verification_.reset();
    refresh();
}

void MicrophoneController::refresh() {
    const Published before = published();
    read();
    announceIfChanged(before);
}

std::optional<bool> MicrophoneController::muteState(AudioInputDevices::DeviceId device) const {
    const std::optional<std::uint32_t> raw = devices_.mute(device);
    // 0 is unmuted and 1 is muted; a larger value such as 2 counts as unreadable.
    if (!raw || *raw > 1) return std::nullopt;
    return *raw == 1;
}

void MicrophoneController::setUnavailable(const QString& text) {
    // The device name and the last action error stay as they are, so callers set the name
    // themselves where it changes.
    isMuted_.reset();
    canToggle_ = false;
    status_ = text;
}

void MicrophoneController::read() {
    if (verification_) {
        // The mute state comes from the device that was changed, even if another one is the
        // default by now.
        const auto result = verification_->evaluate(devices_.defaultInputDevice(), muteState(verification_->device),
                                                    clock_.monotonic());
        using Kind = MicrophoneMuteVerification::Result::Kind;
        if (result.kind == Kind::pending) {
            setUnavailable(tr("Confirming microphone change…"));
            return;
        }
        // The verdict is final, confirmed or failed. Reading goes on below, so the same call
        // already shows the real state of the device.
        verification_.reset();
        if (result.kind == Kind::failed) {
            const MuteUtility& utility = muteUtility();
            lastActionError_ = !utility.programName.isEmpty() && programRunning_(utility.programName)
                                   ? utilityMessage(utility.displayName)
                                   : result.message;
        }
    }

    const std::optional<AudioInputDevices::DeviceId> device = devices_.defaultInputDevice();
    if (!device) {
        deviceID_.reset();
        deviceName_ = tr("No default microphone");
        setUnavailable(tr("Default microphone unavailable"));
        return;
    }
    deviceID_ = device;
    deviceName_ = devices_.name(*device).value_or(tr("Default microphone"));
    if (!devices_.hasMute(*device)) {
        setUnavailable(tr("This microphone does not support device mute"));
        return;
    }
    const std::optional<bool> muted = muteState(*device);
    if (!muted) {
        setUnavailable(tr("Could not read microphone mute state"));
        return;
    }
    const std::optional<bool> settable = devices_.isMuteSettable(*device);
    // Name, mute and settability come from separate calls, and the default may switch in between.
    // If device 5 was read but 7 is the default now, the values are discarded and a later read
    // shows 7.
    if (devices_.defaultInputDevice() == device) {
        isMuted_ = muted;
        // Unknown settability counts as not settable; the mute state itself is still published.
        canToggle_ = settable.value_or(false);
        status_ = !canToggle_ ? tr("Microphone mute cannot be controlled on this device")
                  : *muted    ? tr("Default microphone muted")
                              : tr("Default microphone unmuted");
        return;
    }
    deviceID_.reset();
    deviceName_ = tr("Default microphone changed");
    setUnavailable(tr("Checking the new microphone…"));
}

bool MicrophoneController::toggle() {
    // A second change during a confirmation is refused and leaves all values untouched.
    if (verification_) return false;
    const Published before = published();
    lastActionError_.reset();
    // The published values may be up to a second old, so the state to flip is read first.
    read();
    // Tests that isMuted_ holds a value, not that the microphone is muted.
    if (canToggle_ && isMuted_) {
        QString failure;
        const std::optional<AudioInputDevices::DeviceId> current = devices_.defaultInputDevice();
        if (!current || current != deviceID_) {
            failure = tr("Default microphone changed. Try again.");
        } else {
            const bool requested = !*isMuted_;
            if (devices_.setMute(*current, requested)) {
                // From here on read takes the confirmation path, until the verdict or stop clears
                // it.
                verification_ = MicrophoneMuteVerification{*current, requested, clock_.monotonic()};
                setUnavailable(tr("Confirming microphone change…"));
                verificationPasses_ = 0;
                verificationTimer_->start();
                announceIfChanged(before);
                return true;
            }
            failure = tr("Could not change microphone mute");
        }
        // Restores the device's real values, then puts the failure in place of the status text.
        read();
        status_ = failure;
    }
    // Without a failed write, the status already tells why toggling is impossible. The next
    // refresh replaces status_, but this copy stays for the user to read.
    lastActionError_ = status_;
    announceIfChanged(before);
    return false;
}

void MicrophoneController::verificationPass() {
    // A refresh from the other timer may have settled the confirmation already; the next tick then
    // only stops this timer.
    if (!verification_ || ++verificationPasses_ > verificationPassCount) {
        verificationTimer_->stop();
        return;
    }
    if (verificationPasses_ == verificationPassCount) verificationTimer_->stop();
    refresh();
}

} // namespace quarno
