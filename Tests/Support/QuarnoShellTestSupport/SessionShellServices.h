#pragma once

// The app shell's services for tests that run it in a real desktop session: the desktop's
// own hot key, pointer and monitors, with a scripted sampler, no desktop corner actions
// and a login session the test drives.

#include "QuarnoFoundation/Clock.h"
#include "QuarnoPlatform/DesktopCornerSettings.h"
#include "QuarnoPlatform/GlobalHotKey.h"
#include "QuarnoPlatform/GlobalPointerMonitor.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoPlatform/SystemEvents.h"
#include "QuarnoTelemetry/QuarnoSignals.h"
#include "QuarnoTirel/Shell/TirelDelegate.h"
#include "QuarnoTirel/Shell/TirelPointer.h"

#include <QTimer>

#include <memory>

namespace quarno::test {

// Answers every sample on the next turn with a fixed CPU figure.
struct ScriptedSampler final : TirelSampler {
    double cpu = 42.5;
    std::shared_ptr<int> resets = std::make_shared<int>(0);
    void sample(QObject* context, std::function<void(TirelSnapshot)> done) override {
        QTimer::singleShot(0, context, [done, cpu = cpu] {
            TirelSnapshot snapshot;
            snapshot.cpu = cpu;
            snapshot.date = std::chrono::system_clock::now();
            done(snapshot);
        });
    }
    void reset() override { ++*resets; }
};

struct NoCorners final : DesktopCornerSettings {
    std::optional<CornerAction> read(const QString&) override { return CornerAction{0, 0}; }
};

// Unlocked and on the console until the test says otherwise.
struct ScriptedSystem final : SystemEvents {
    ScriptedSystem() { updateSession(Session{false, true}); }
    void sleep() { emit willSleep(); }
    void wake() { emit didWake(); }
};

struct SessionShell {
    std::shared_ptr<int> resets;
    ScriptedSystem* system = nullptr;

    TirelDelegate::Services services(SettingsStore& settings) {
        TirelDelegate::Services result;
        result.settings = &settings;
        result.usage = &QuarnoSignals::shared();
        result.clock = &Clock::system();
        auto sampler = std::make_unique<ScriptedSampler>();
        resets = sampler->resets;
        result.sampler = std::move(sampler);
        result.hotKey = GlobalHotKey::createDefault();
        result.pointerMonitor = GlobalPointerMonitor::createDefault();
        auto events = std::make_unique<ScriptedSystem>();
        system = events.get();
        result.systemEvents = std::move(events);
        result.desktopCorners = std::make_unique<NoCorners>();
        result.pointer = TirelPointer::createDefault();
        return result;
    }
};

} // namespace quarno::test
