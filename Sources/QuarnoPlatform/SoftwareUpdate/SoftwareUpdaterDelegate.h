#pragma once

#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdateError.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateItem.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace quarno {

class SoftwareUpdater;

enum class UpdateCheckKind { userInitiated, scheduled };

// What the updater tells its host, always on the main thread.
class SoftwareUpdaterDelegate {
public:
    virtual ~SoftwareUpdaterDelegate() = default;

    virtual void onUpdateFound(SoftwareUpdater&, const UpdateItem&) {}
    // The archive arrived and its signature verified.
    virtual void onUpdateDownloaded(SoftwareUpdater&, const UpdateItem&) {}
    virtual void onUpdateWillInstall(SoftwareUpdater&, const UpdateItem&) {}
    // Every abandoned update ends here, then in onUpdateCycleFinished with the same error.
    virtual void onUpdateAborted(SoftwareUpdater&, const SoftwareUpdateError&) {}
    virtual void onUpdateCycleFinished(SoftwareUpdater&, UpdateCheckKind, const std::optional<SoftwareUpdateError>&) {}
    // Asked before installing. Answer true to hold the installation: the updater then waits,
    // without a time limit, until `install` runs (once; later calls do nothing).
    virtual bool shouldPostponeRelaunch(SoftwareUpdater&, const UpdateItem&, std::function<void()> install) {
        (void)install;
        return false;
    }
    // Asked before a feed request when sending the system profile is on.
    virtual QStringList systemProfileKeys(SoftwareUpdater&) { return {}; }
};

} // namespace quarno
