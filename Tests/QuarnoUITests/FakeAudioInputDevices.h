/*
 * Stands in for the sound server and the clock in microphone tests: devices live in a map that a
 * test edits directly, while reads and writes are counted or logged for later checks. Reads can
 * also trigger a change of the default device, which lets a test place that change in the middle
 * of an operation.
 */
#pragma once

#include "QuarnoFoundation/Clock.h"
#include "QuarnoPlatform/AudioInputDevices.h"

#include <map>
#include <vector>

// A sound server whose devices the test sets up and changes at will.
class FakeAudioInputDevices : public quarno::AudioInputDevices {
public:
    // The defaults describe a working, unmuted device. An empty optional means that the value
    // could not be read; mute is a raw number so that a test can supply something other than 0 and
    // 1.
    struct Device {
        std::optional<QString> name = QString("Desk Mic");
        bool hasMute = true;
        std::optional<std::uint32_t> mute = 0;
        std::optional<bool> settable = true;
        bool acceptsWrites = true;
    };

    std::optional<DeviceId> defaultInputDevice() const override {
        ++defaultReads;
        // The count goes up first, so with switchAtRead at 2 the second read itself already
        // returns the new device, and later reads keep it.
        if (switchAtRead && defaultReads == *switchAtRead) defaultDevice = switchTo;
        return defaultDevice;
    }
    std::optional<QString> name(DeviceId device) const override { return at(device) ? at(device)->name : std::nullopt; }
    bool hasMute(DeviceId device) const override { return at(device) && at(device)->hasMute; }
    std::optional<std::uint32_t> mute(DeviceId device) const override {
        return at(device) ? at(device)->mute : std::nullopt;
    }
    std::optional<bool> isMuteSettable(DeviceId device) const override {
        return at(device) ? at(device)->settable : std::nullopt;
    }
    bool setMute(DeviceId device, bool muted) override {
        // Logged before the checks, so a refused write or one to an unknown device shows up here
        // too.
        writes.push_back({device, muted});
        Device* target = at(device);
        if (!target || !target->acceptsWrites) return false;
        target->mute = muted ? 1 : 0;
        return true;
    }

    // Null for an unknown device. The pointer stays good while other devices are added, since map
    // entries do not move.
    Device* at(DeviceId device) {
        auto found = devices.find(device);
        return found == devices.end() ? nullptr : &found->second;
    }
    const Device* at(DeviceId device) const { return const_cast<FakeAudioInputDevices*>(this)->at(device); }

    std::map<DeviceId, Device> devices;
    mutable std::optional<DeviceId> defaultDevice;
    // The default input becomes `switchTo` at this read of it (1 = the first).
    std::optional<int> switchAtRead;
    std::optional<DeviceId> switchTo;
    mutable int defaultReads = 0;
    std::vector<std::pair<DeviceId, bool>> writes;
};

class FakeClock final : public quarno::Clock {
public:
    double uptime() const override { return seconds; }
    double monotonic() const override { return seconds; }
    std::chrono::system_clock::time_point now() const override { return {}; }
    // Time stands still until a test adds to this; both clock readings follow it.
    double seconds = 1000;
};
