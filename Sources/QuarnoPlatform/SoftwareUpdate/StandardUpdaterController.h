/*
 * Owns the windows and the updater that talks to them, and passes start and check requests on to
 * the updater.
 */
#pragma once

#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdateEnvironment.h"
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdater.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateWindows.h"

#include <QObject>

#include <memory>

namespace quarno {

// An updater with the standard windows, made without starting it.
class StandardUpdaterController : public QObject {
    Q_OBJECT
public:
    explicit StandardUpdaterController(SoftwareUpdaterDelegate* delegate,
                                       SoftwareUpdateEnvironment environment = SoftwareUpdateEnvironment::standard(),
                                       std::unique_ptr<UpdateWindows> windows = nullptr, QObject* parent = nullptr);
    ~StandardUpdaterController() override;

    SoftwareUpdater& updater() { return *updater_; }
    std::optional<SoftwareUpdateError> startUpdater() { return updater_->start(); }
    void checkForUpdates() { updater_->checkForUpdates(); }

private:
    // The updater may call these windows until it ends, so they must outlive it; being declared
    // first, they are also destroyed last.
    std::unique_ptr<UpdateWindows> windows_;
    std::unique_ptr<SoftwareUpdater> updater_;
};

} // namespace quarno
