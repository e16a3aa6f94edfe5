/*
 * Translates each update event into the usage event of the same name and passes the install
 * marker's calls straight on to the QuarnoSignals object, which must outlive this one.
 */
#include "QuarnoTirel/Shell/TirelUpdateSignals.h"

#include "QuarnoTelemetry/QuarnoSignals.h"

namespace quarno {

void TirelUpdateSignals::track(Event event) {
    // Without a default, compilers can warn when a new Event has no case.
    switch (event) {
    case Event::updateFound: usage_.track(QuarnoEvent::updateFound); break;
    case Event::updateDownloaded: usage_.track(QuarnoEvent::updateDownloaded); break;
    case Event::updateFailed: usage_.track(QuarnoEvent::updateFailed); break;
    }
}

void TirelUpdateSignals::recordUpdateInstallation(const QString& version) { usage_.recordUpdateInstallation(version); }
void TirelUpdateSignals::clearUpdateInstallation() { usage_.clearUpdateInstallation(); }

} // namespace quarno
