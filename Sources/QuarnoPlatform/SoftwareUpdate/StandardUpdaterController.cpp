#include "QuarnoPlatform/SoftwareUpdate/StandardUpdaterController.h"

#include "QuarnoPlatform/SoftwareUpdate/StandardUpdateUserDriver.h"

namespace quarno {

StandardUpdaterController::StandardUpdaterController(SoftwareUpdaterDelegate* delegate, SoftwareUpdateEnvironment environment,
                                                     std::unique_ptr<UpdateUserDriver> driver, QObject* parent)
    : QObject(parent), driver_(std::move(driver)) {
    if (!driver_) {
        const QString name = environment.bundle.string(BundleInfo::displayNameKey)
                                 .value_or(environment.bundle.string(BundleInfo::nameKey).value_or(QStringLiteral("The app")));
        driver_ = std::make_unique<StandardUpdateUserDriver>(name);
    }
    updater_ = std::make_unique<SoftwareUpdater>(std::move(environment), *driver_, delegate);
}

// The updater goes first: its cycle may still talk to the windows while it ends.
StandardUpdaterController::~StandardUpdaterController() { updater_.reset(); }

} // namespace quarno
