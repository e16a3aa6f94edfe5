#pragma once

#include "QuarnoPlatform/AudioInputDevices.h"

#include <QByteArray>

#include <map>
#include <memory>

namespace quarno {

// Input devices of a PulseAudio server (PipeWire's Pulse service speaks the same protocol).
// A libpulse thread keeps one connection, follows the server's change events and posts
// each new picture of the devices to the main thread, which answers reads from it. A server
// that does not answer within about a second, or goes away, counts as none until a new
// connection succeeds; the thread tries again every second.
class PulseAudioInputDevices : public AudioInputDevices {
    Q_OBJECT
public:
    struct Source {
        QString description;
        std::uint32_t mute = 0;
        bool operator==(const Source&) const = default;
    };
    struct State {
        bool connected = false;
        std::optional<DeviceId> defaultSource;
        // Microphones only: the echo sources of outputs are left out.
        std::map<DeviceId, Source> sources;
        bool operator==(const State&) const = default;
    };

    // No server address: libpulse's own lookup. Never starts a server.
    explicit PulseAudioInputDevices(const std::optional<QString>& server, QObject* parent = nullptr);
    ~PulseAudioInputDevices() override;

    const State& state() const { return state_; }

    std::optional<DeviceId> defaultInputDevice() const override;
    std::optional<QString> name(DeviceId device) const override;
    bool hasMute(DeviceId device) const override;
    std::optional<std::uint32_t> mute(DeviceId device) const override;
    std::optional<bool> isMuteSettable(DeviceId device) const override;
    bool setMute(DeviceId device, bool muted) override;

private:
    class Connection;

    const Source* source(DeviceId device) const;
    void apply(State state);

    State state_;
    std::unique_ptr<Connection> connection_;
};

} // namespace quarno
