#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace quarno {

// The sound server's input devices as far as the default microphone's mute needs them.
// Every read answers at once from what the server last reported; none blocks. Main thread only.
class AudioInputDevices : public QObject {
    Q_OBJECT
public:
    // The server's own device number; 0 is a device like any other.
    using DeviceId = std::uint32_t;

    using QObject::QObject;
    ~AudioInputDevices() override = default;

    // None when there is no server, no default input, or the default is only the echo of an output.
    virtual std::optional<DeviceId> defaultInputDevice() const = 0;
    virtual std::optional<QString> name(DeviceId device) const = 0;
    virtual bool hasMute(DeviceId device) const = 0;
    // The raw switch: 0 not muted, 1 muted, anything else unreadable. None when it cannot be read.
    virtual std::optional<std::uint32_t> mute(DeviceId device) const = 0;
    // None when the question itself failed.
    virtual std::optional<bool> isMuteSettable(DeviceId device) const = 0;
    // True when the change was handed to the server; whether it holds shows in later reads.
    virtual bool setMute(DeviceId device, bool muted) = 0;

    // The desktop's sound server (PulseAudio, or PipeWire through its Pulse service); the
    // server address as libpulse reads it ($PULSE_SERVER, the runtime folder) unless one is given.
    static std::unique_ptr<AudioInputDevices> createDefault(const std::optional<QString>& server = std::nullopt,
                                                            QObject* parent = nullptr);

signals:
    // The server reported something new.
    void changed();
};

} // namespace quarno
