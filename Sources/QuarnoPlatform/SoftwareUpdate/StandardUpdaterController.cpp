/*
 * Builds an updater around a set of windows, making the standard ones when the caller brings none.
 */
#include "QuarnoPlatform/SoftwareUpdate/StandardUpdaterController.h"

#include "QuarnoPlatform/SoftwareUpdate/StandardUpdateWindows.h"

namespace quarno {

StandardUpdaterController::StandardUpdaterController(SoftwareUpdaterDelegate* delegate,
                                                     SoftwareUpdateEnvironment environment,
                                                     std::unique_ptr<UpdateWindows> windows, QObject* parent)
    : QObject(parent), windows_(std::move(windows)) {
    if (!windows_) {
        // The name must be read here, because the environment is moved into the updater below. The
        // display name wins, then the plain name, then a translated fallback.
        const QString name = environment.bundle.string(BundleInfo::displayNameKey)
                                 .value_or(environment.bundle.string(BundleInfo::nameKey).value_or(tr("The app")));
        windows_ = std::make_unique<StandardUpdateWindows>(name);
    }
    updater_ = std::make_unique<SoftwareUpdater>(std::move(environment), *windows_, delegate);
}

// The updater goes first: its cycle may still talk to the windows while it ends.
StandardUpdaterController::~StandardUpdaterController() { updater_.reset(); }

} // namespace quarno
