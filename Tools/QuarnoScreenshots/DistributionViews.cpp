// Views of software updates, with fixture data.

#include "ScreenshotRegistry.h"

#include "QuarnoDistribution/AppDistributionSettings.h"
#include "QuarnoDistribution/AppUpdates.h"
#include "QuarnoDistribution/PendingWorkUpdateNotice.h"
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdater.h"
#include "QuarnoPlatform/SoftwareUpdate/StandardUpdateWindows.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateArchive.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace quarno {

namespace {

using Kind = ScreenshotView::Kind;

// Swallows every report, so building the pictures records no event and neither stores nor clears
// an installation.
class SilentReports : public UpdateSignals {
public:
    void track(Event) override {}
    void recordUpdateInstallation(const QString&) override {}
    void clearUpdateInstallation() override {}
};

UpdateItem fixtureItem() {
    // The parse result is dereferenced unchecked, so the literal must remain a valid build number.
    // The other values are matched to the fields by position.
    return UpdateItem{
        *BuildNumber::parse(QStringLiteral("214")),
        QStringLiteral("1.5"),
        QUrl("https://example.org/u"),
        1,
        QByteArray(64, 's'),
        QStringLiteral("• The disk map lists large folders faster.\n• Battery health reads on more laptops.\n"
                       "• <b>Markup</b> in notes shows as it is written.")};
}

// A controller whose form lives as long as the widget.
QWidget* form(const std::function<void(AppUpdates&)>& arrange) {
    // Static, so the object outlives every controller that was handed a reference to it, however
    // many forms are built.
    static SilentReports reports;
    auto* holder = new QWidget;
    auto* updates = new AppUpdates(reports, {}, holder);
    // Runs before the settings widget is made, so the form is built from a controller that is
    // already in the wanted state.
    arrange(*updates);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppDistributionSettings(*updates, false));
    return holder;
}

QWidget* heldWithWork() {
    static SilentReports reports;
    // Declared before the updater that takes a reference to it: statics are destroyed in reverse
    // order, so the updater goes first. Both are created on the first call, not at program start.
    static StandardUpdateWindows windows(QStringLiteral("quarno Tirel"));
    static SoftwareUpdater updater(SoftwareUpdateEnvironment{}, windows, nullptr);
    auto* holder = new QWidget;
    auto* updates = new AppUpdates(reports, {}, holder);
    // The texts the app gives while terminal and SSH sessions hold the update.
    updates->configurePendingWorkAction(AppUpdates::closeSessionsTitle(), AppUpdates::waitingForSessionsText(), [] {});
    // The order matters: the action and its texts are set first, then the controller is started,
    // and only then is it asked to postpone. The answer of that last call is dropped, as it is
    // made for the held state it leaves behind, which both widgets below show.
    updates->start([] { return true; });
    updates->shouldPostponeRelaunch(updater, fixtureItem(), [] {});
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PendingWorkUpdateNotice(*updates));
    layout->addWidget(new AppDistributionSettings(*updates, false));
    return holder;
}

// Returns the window that `show` brought up. `show` must leave one open, because the pointer is
// used without a check. The windows object is shared by all views made here, so each starts from
// whatever the previous one left.
QWidget* updaterWindow(const std::function<void(StandardUpdateWindows&)>& show) {
    static StandardUpdateWindows windows(QStringLiteral("quarno Tirel"));
    show(windows);
    QWidget* window = windows.currentWindow();
    // Closing the window must not delete it, or the caller would be left holding a dangling
    // pointer.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return window;
}

// Works like updaterWindow, but errors appear in a notice, which is fetched separately from the
// current window.
QWidget* updaterNotice(const SoftwareUpdateError& error) {
    static StandardUpdateWindows windows(QStringLiteral("quarno Tirel"));
    windows.showError(error);
    QWidget* notice = windows.currentNotice();
    notice->setAttribute(Qt::WA_DeleteOnClose, false);
    return notice;
}

} // namespace

QUARNO_SCREENSHOT({QStringLiteral("update-settings"), QSize(560, 580), Kind::section,
                   [] { return form([](AppUpdates&) {}); }});
// 60 higher than the plain settings, since the notice sits above the same form.
QUARNO_SCREENSHOT({QStringLiteral("update-settings-held"), QSize(560, 640), Kind::section, heldWithWork});
QUARNO_SCREENSHOT({QStringLiteral("update-found"), QSize(480, 320), Kind::window, [] {
                       return updaterWindow(
                           [](StandardUpdateWindows& d) { d.showUpdateFound(fixtureItem(), "212", [](auto) {}); });
                   }});
QUARNO_SCREENSHOT({QStringLiteral("update-ready"), QSize(480, 160), Kind::window, [] {
                       return updaterWindow(
                           [](StandardUpdateWindows& d) { d.showReadyToInstall(fixtureItem(), [](auto) {}); });
                   }});

QUARNO_SCREENSHOT({QStringLiteral("update-checking"), QSize(480, 140), Kind::window,
                   [] { return updaterWindow([](StandardUpdateWindows& d) { d.showChecking([] {}); }); }});
QUARNO_SCREENSHOT({QStringLiteral("update-unpacking"), QSize(480, 140), Kind::window, [] {
                       // Staging takes no arguments of its own, so the download is started first
                       // to supply the item and the cancel action.
                       return updaterWindow([](StandardUpdateWindows& d) {
                           d.showDownloadStarted(fixtureItem(), [] {});
                           d.showStaging();
                       });
                   }});
// Qt finds a translation by context and exact source text together. Both must match the updater's
// own string, otherwise the picture shows the English sentence in every language.
QUARNO_SCREENSHOT({QStringLiteral("update-rolled-back"), QSize(480, 160), Kind::window, [] {
                       return updaterNotice(SoftwareUpdateError::make(
                           SoftwareUpdateError::installFailed,
                           QCoreApplication::translate(
                               "quarno::SoftwareUpdater",
                               "The new version did not start, so the previous version was put back.")));
                   }});
QUARNO_SCREENSHOT({QStringLiteral("update-refused"), QSize(480, 160), Kind::window, [] {
                       // The sentence comes from the refusal itself, so the picture follows the
                       // archive code's wording.
                       return updaterNotice(SoftwareUpdateError::make(
                           SoftwareUpdateError::stagedBundleInvalid,
                           UpdateArchive::Refusal{UpdateArchive::Refusal::Kind::linkDangling, {}}.sentence()));
                   }});

} // namespace quarno
