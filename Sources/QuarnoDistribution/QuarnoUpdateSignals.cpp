/*
 * Maps the update controller's events one to one onto the statistics front end's own events and
 * passes the installation marker calls straight through.
 */
#include "QuarnoDistribution/QuarnoUpdateSignals.h"

#include "QuarnoTelemetry/QuarnoSignals.h"

namespace quarno {

void QuarnoUpdateSignals::track(Event event) {
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when Event grows.
    switch (event) {
    case Event::updateFound:
        front_.track(QuarnoEvent::updateFound);
        return;
    case Event::updateDownloaded:
        front_.track(QuarnoEvent::updateDownloaded);
        return;
    case Event::updateFailed:
        front_.track(QuarnoEvent::updateFailed);
        return;
    }
}

void QuarnoUpdateSignals::recordUpdateInstallation(const QString& version) { front_.recordUpdateInstallation(version); }

void QuarnoUpdateSignals::clearUpdateInstallation() { front_.clearUpdateInstallation(); }

} // namespace quarno
