#pragma once

#include <QString>

namespace quarno {

// What the update controller reports to usage statistics: three events and the marker
// from which the next launch tells that an update was installed.
class UpdateSignals {
public:
    enum class Event { updateFound, updateDownloaded, updateFailed };

    virtual ~UpdateSignals() = default;
    virtual void track(Event event) = 0;
    virtual void recordUpdateInstallation(const QString& version) = 0;
    virtual void clearUpdateInstallation() = 0;
};

} // namespace quarno
