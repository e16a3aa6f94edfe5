#pragma once

#include "QuarnoFoundation/Clock.h"
#include "QuarnoTirel/Shell/TirelSampler.h"
#include "QuarnoTirel/Views/TirelSettings.h"

#include <QObject>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <functional>

namespace quarno::ScreenshotFixtures {

// A wait of the sampling loop that only the fixture ends, when it hands over the next sample.
struct HeldSleep final : TirelLoopSleep {
    std::function<void()> pending;
    void start(double, std::function<void()> done) override { pending = std::move(done); }
    void cancel() override { pending = nullptr; }
};

// The fixtures' time, standing still.
struct StillClock final : Clock {
    explicit StillClock(std::chrono::system_clock::time_point at) : at_(at) {}
    double uptime() const override { return 1000; }
    double monotonic() const override { return 1000; }
    std::chrono::system_clock::time_point now() const override { return at_; }

private:
    std::chrono::system_clock::time_point at_;
};

// The kit's startup and support parts over fixtures of their own, which live as long as
// the part: launch at login switched off, and the footer of a configured app.
QWidget* launchAtLoginSection(const QString& detail);
QWidget* supportFooterSection();

// The settings window's shared parts as the app shows them.
inline TirelSettings::Sections settingsSections() {
    return {[] { return launchAtLoginSection(TirelSettings::launchAtLoginDetail()); }, supportFooterSection};
}

// `view` in a plain container that also owns what the view reads.
inline QWidget* hosted(QObject* fixture, QWidget* view) {
    auto* container = new QWidget;
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    fixture->setParent(container);
    return container;
}

} // namespace quarno::ScreenshotFixtures
