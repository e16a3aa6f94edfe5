/*
 * Takes the place of the usage service in the controller tests, keeping reports and marker in
 * memory where a test can read, preset or clear them.
 */
#pragma once

#include "QuarnoDistribution/UpdateSignals.h"

#include <QStringList>

#include <optional>

namespace quarno::testing {

// Keeps what the update controller reported, by event name.
class RecordingUpdateSignals : public UpdateSignals {
public:
    QStringList events;
    // Empty means that no installation is recorded.
    std::optional<QString> marker;

    void track(Event event) override {
        // Without a default case, compilers that check switches over enums can point out an event
        // added later.
        switch (event) {
        case Event::updateFound:
            events << "update.found";
            break;
        case Event::updateDownloaded:
            events << "update.downloaded";
            break;
        case Event::updateFailed:
            events << "update.failed";
            break;
        }
    }
    void recordUpdateInstallation(const QString& version) override { marker = version; }
    void clearUpdateInstallation() override { marker.reset(); }
};

} // namespace quarno::testing
