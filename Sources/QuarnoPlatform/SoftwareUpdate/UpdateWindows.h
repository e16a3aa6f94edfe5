#pragma once

#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdateError.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateItem.h"

#include <functional>

namespace quarno {

// The updater's own windows. Replies may come at any later time; the updater ignores a
// reply that belongs to a cycle that has ended.
class UpdateWindows {
public:
    enum class FoundChoice { install, skip, later };
    enum class ReadyChoice { installAndRelaunch, later, dismissed };

    virtual ~UpdateWindows() = default;

    // A check the user asked for has waited for the server for a while.
    virtual void showChecking(std::function<void()> cancel) = 0;
    virtual void showUpdateFound(const UpdateItem& item, const QString& currentVersion,
                                 std::function<void(FoundChoice)> reply) = 0;
    // Only for checks the user asked for.
    virtual void showUpToDate() = 0;
    virtual void showDownloadStarted(const UpdateItem& item, std::function<void()> cancel) = 0;
    virtual void showDownloadProgress(qint64 received, qint64 total) = 0;
    // The download is complete and now checked and unpacked; the download's cancel still
    // stops it.
    virtual void showStaging() = 0;
    virtual void showReadyToInstall(const UpdateItem& item, std::function<void(ReadyChoice)> reply) = 0;
    virtual void showInstalling() = 0;
    // Only for checks the user asked for.
    virtual void showError(const SoftwareUpdateError& error) = 0;
    // The cycle ended: close whatever is still open.
    virtual void dismiss() = 0;
};

} // namespace quarno
