/*
 * Stands in for the clock, sampler, loop sleep, hot key, desktop corners, system events and
 * pointer, so that a test decides what they report and when. Nothing here moves by itself: plain
 * fields hold the answers, counters and lists keep the calls made, and stored callbacks wait until
 * the test runs them. The sampler and the sleep keep their state behind a shared pointer, which a
 * test can copy before it gives the object away.
 */
#pragma once

#include "QuarnoFoundation/Clock.h"
#include "QuarnoPlatform/DesktopCornerSettings.h"
#include "QuarnoPlatform/GlobalHotKey.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoPlatform/SystemEvents.h"
#include "QuarnoTirel/Shell/TirelPointer.h"
#include "QuarnoTirel/Shell/TirelSampler.h"

#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace quarno::test {

// All three readings come from `time`, in seconds, so they move together when a test changes it.
// The start value of 1000 gives a `now()` of 1,000,000 ms after the epoch.
struct ScriptedClock final : Clock {
    double time = 1000;
    double uptime() const override { return time; }
    double monotonic() const override { return time; }
    std::chrono::system_clock::time_point now() const override {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(static_cast<long long>(time * 1000)));
    }
};

// A settings store in its own temporary folder.
struct TemporarySettings {
    // Must stay above `store`, whose path is built from it. Destruction runs the other way, so the
    // store goes first and the folder, which deletes itself, last.
    QTemporaryDir folder;
    SettingsStore store{folder.filePath(QStringLiteral("settings.json"))};
};

struct FakeSampler final : TirelSampler {
    struct Shared {
        // Requests queue here in order and stay unanswered until the test calls them; `reset()`
        // leaves them in place.
        std::deque<std::function<void(TirelSnapshot)>> pending;
        int requests = 0;
        int resets = 0;
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();

    void sample(QObject*, std::function<void(TirelSnapshot)> done) override {
        ++shared->requests;
        shared->pending.push_back(std::move(done));
    }
    void reset() override { ++shared->resets; }
};

struct FakeSleep final : TirelLoopSleep {
    struct Shared {
        std::vector<double> periods;
        std::function<void()> running;
        int cancels = 0;
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();

    void start(double seconds, std::function<void()> done) override {
        shared->periods.push_back(seconds);
        // A second start overwrites the first callback, so at most one is held, while `periods`
        // keeps both lengths.
        shared->running = std::move(done);
    }
    void cancel() override {
        ++shared->cancels;
        shared->running = nullptr;
    }
};

struct FakeHotKey final : GlobalHotKey {
    bool installed = true;
    int failure = 0;
    std::vector<Key> registrations;
    int unregistrations = 0;
    std::optional<Key> registered;

    bool handlerInstalled() const override { return installed; }
    int registerKey(Key key) override {
        registrations.push_back(key);
        // A refused key is still listed in `registrations`, but `registered` keeps its earlier
        // value.
        if (failure == 0) registered = key;
        return failure;
    }
    void unregisterKey() override {
        ++unregistrations;
        registered.reset();
    }
    void removeHandler() override { installed = false; }
    void press() { emit pressed(); }
    void answerLater(int status) { emit registrationFailed(status); }
    void lose() { emit handlerLost(); }
    void restore() { emit registrationRestored(); }

    Reach reachNow = Reach::everywhere;
    Reach reach() const override { return reachNow; }
    void changeReach(Reach reach) {
        // Set before the signal, so a directly connected slot that calls `reach()` gets the new
        // value.
        reachNow = reach;
        emit reachChanged();
    }
};

struct FakeDesktopCorners final : DesktopCornerSettings {
    std::optional<CornerAction> reading = CornerAction{0, 0};
    int reads = 0;
    std::optional<CornerAction> read(const QString&) override {
        ++reads;
        return reading;
    }
};

struct FakeSystemEvents final : SystemEvents {
    void setSession(std::optional<Session> session) { updateSession(session); }
    void sleep() { emit willSleep(); }
    void wake() { emit didWake(); }
};

struct FakePointer final : TirelPointer {
    QPoint at;
    std::uint64_t flags = 0;
    std::vector<Screen> displays = {{QRect(0, 0, 1280, 800), QStringLiteral("one")}};
    QPoint position() const override { return at; }
    std::uint64_t modifierFlags() const override { return flags; }
    std::vector<Screen> screens() const override { return displays; }
    bool global = true;
    bool followsGlobally() const override { return global; }
};

// What a hot-corner controller reads, all scripted; the session starts unlocked and active.
struct CornerSurroundings {
    TemporarySettings settings;
    FakeDesktopCorners desktop;
    FakeSystemEvents system;
    FakePointer pointer;
    ScriptedClock clock;
    CornerSurroundings() { system.setSession(SystemEvents::Session{false, true}); }
};

} // namespace quarno::test
