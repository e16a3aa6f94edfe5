#pragma once

#include "QuarnoPlatform/AudioInputDevices.h"
#include "QuarnoUI/MicrophoneMuteVerification.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QTimer;

namespace quarno {

class Clock;

// The mute switch of the desktop's default microphone, for the family's audio apps. Every
// change is watched for a moment, because call apps and mute utilities may undo it.
// Main thread only.
class MicrophoneController : public QObject {
    Q_OBJECT
public:
    // The other maker's mute utility whose presence explains a change that did not stay.
    struct MuteUtility {
        QString programName;
        QString displayName;
    };
    static const MuteUtility& muteUtility();

    using ProgramRunning = std::function<bool(const QString& programName)>;

    explicit MicrophoneController(AudioInputDevices& devices, QObject* parent = nullptr);
    MicrophoneController(AudioInputDevices& devices, const Clock& clock, ProgramRunning programRunning,
                         QObject* parent = nullptr);
    ~MicrophoneController() override;

    // None while the state cannot be read or a change is being confirmed.
    std::optional<bool> isMuted() const { return isMuted_; }
    const QString& deviceName() const { return deviceName_; }
    const QString& status() const { return status_; }
    bool canToggle() const { return canToggle_; }
    const std::optional<QString>& lastActionError() const { return lastActionError_; }
    std::optional<AudioInputDevices::DeviceId> deviceID() const { return deviceID_; }
    bool isConfirming() const { return verification_.has_value(); }
    bool isRunning() const;

    // Reads now and then every second, until stop(). A second call changes nothing.
    void start();
    // Ends the reading and any confirmation, then reads once.
    void stop();
    void refresh();
    // Flips the mute; true when the change was written and is now being confirmed.
    bool toggle();

    static QString utilityMessage(const QString& displayName);

signals:
    // Any of the values above changed.
    void changed();

private:
    struct Published {
        std::optional<bool> isMuted;
        QString deviceName;
        QString status;
        bool canToggle = false;
        std::optional<QString> lastActionError;
        bool operator==(const Published&) const = default;
    };

    Published published() const;
    void announceIfChanged(const Published& before);
    void read();
    void setUnavailable(const QString& text);
    std::optional<bool> muteState(AudioInputDevices::DeviceId device) const;
    void verificationPass();

    AudioInputDevices& devices_;
    const Clock& clock_;
    ProgramRunning programRunning_;

    std::optional<bool> isMuted_;
    QString deviceName_ = tr("Default microphone");
    QString status_ = tr("Checking default microphone…");
    bool canToggle_ = false;
    std::optional<QString> lastActionError_;
    std::optional<AudioInputDevices::DeviceId> deviceID_;

    QTimer* refreshTimer_;
    QTimer* verificationTimer_;
    int verificationPasses_ = 0;
    std::optional<MicrophoneMuteVerification> verification_;
};

} // namespace quarno
