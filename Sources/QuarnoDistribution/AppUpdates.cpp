/*
 * Decides whether this build may update, runs the updater, and holds a ready installation until
 * the app is idle. start() supplies the busy predicate and, for a build that may update, creates
 * controller_. Updater signals come back through setPublished(), which refreshes the menu items
 * and emits changed() for the views. When a relaunch has to wait, shouldPostponeRelaunch() keeps
 * the install handler and a timer polls until work ends; resolvePendingWork() and
 * closeSessionsAndInstallUpdate() can release it sooner. Clearing a hold renews
 * pendingGeneration_, so callbacks from an earlier hold can be told apart.
 */
#include "QuarnoDistribution/AppUpdates.h"

#include "QuarnoDistribution/AppDistributionSettings.h"
#include "QuarnoDistribution/QuarnoUpdateSignals.h"
#include "QuarnoPlatform/BundleInfo.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateConfiguration.h"
#include "QuarnoTelemetry/QuarnoSignals.h"
#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/QuarnoWindowChrome.h"
#include "QuarnoUI/WindowCanvas.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

namespace quarno {

namespace {

// Marks the actions made by makeItem(); validation leaves actions without this property alone.
const char* const selectorProperty = "quarnoUpdateSelector";

// Either sign is enough: the marker key in the bundle, or an identifier with the suffix, such as
// "org.example.app.review". "org.example.review.app" does not match.
bool isReviewBuild(const BundleInfo& bundle) {
    return bundle.contains(BundleInfo::reviewLibraryKey) ||
           bundle.identifier().value_or(QString()).endsWith(QStringLiteral(".review"));
}

} // namespace

AppUpdates::AppUpdates() : AppUpdates(QuarnoSignals::shared()) {}

// ownUsage_ is declared before usage_, so it already exists when the reference is bound to it.
AppUpdates::AppUpdates(QuarnoSignals& front, AppUpdaterFactory factory, QObject* parent)
    : QObject(parent), ownUsage_(std::make_unique<QuarnoUpdateSignals>(front)), usage_(*ownUsage_),
      factory_(std::move(factory)) {}

// Here ownUsage_ stays null and `usage` is borrowed, so it must outlive this object.
AppUpdates::AppUpdates(UpdateSignals& usage, AppUpdaterFactory factory, QObject* parent)
    : QObject(parent), usage_(usage), factory_(std::move(factory)) {}

// The order matters. The timer goes first so no poll can run, then the window, whose form refers
// to this object, and last the controller, which has this object as its delegate and is torn down
// while the other members still exist.
AppUpdates::~AppUpdates() {
    if (pendingRelaunch_) delete pendingRelaunch_.data();
    delete settingsWindow_.data();
    controller_.reset();
}

// A repeated call replaces the busy predicate but does not start the updater again. The predicate
// must be callable, because isBusy_ is invoked without a check.
void AppUpdates::start(std::function<bool()> isBusy) {
    isBusy_ = std::move(isBusy);
    if (started_) return;
    started_ = true;

    const BundleInfo& bundle = BundleInfo::main();
    if (isReviewBuild(bundle)) {
        setMessage(reviewBuildText());
        return;
    }
    // The package manager owns such a copy's files: the app must not replace them.
    if (bundle.contains(BundleInfo::packageManagerKey)) {
        setMessage(packageManagerText());
        return;
    }
    // Both the feed address and the public key are required; without either, message_ keeps its
    // initial "not published" text and available_ stays false.
    if (!UpdateConfiguration::feedUrlOf(bundle) || !UpdateConfiguration::publicKeyOf(bundle)) return;

    controller_ = std::make_unique<StandardUpdaterController>(this, factory_.environment(),
                                                              factory_.windows ? factory_.windows() : nullptr);
    SoftwareUpdater& updater = controller_->updater();
    updater.setSendsSystemProfile(false);

    // Mirrors go through the event loop, the current value first, and are bound before
    // the updater starts so that what starting changes is mirrored too.
    auto mirror = [this](bool AppUpdates::*field) {
        return [this, field](bool value) { setPublished(this->*field, value); };
    };
    connect(&updater, &SoftwareUpdater::canCheckForUpdatesChanged, this, mirror(&AppUpdates::canCheck_),
            Qt::QueuedConnection);
    connect(&updater, &SoftwareUpdater::automaticChecksChanged, this, mirror(&AppUpdates::automaticChecks_),
            Qt::QueuedConnection);
    connect(&updater, &SoftwareUpdater::automaticDownloadsChanged, this, mirror(&AppUpdates::automaticDownloads_),
            Qt::QueuedConnection);
    // The values are read and queued before startUpdater(), so they arrive ahead of changes made
    // by starting: false here and true during the start reach canCheck_ in that order.
    const bool canCheckNow = updater.canCheckForUpdates();
    const bool checksNow = updater.automaticChecks();
    const bool downloadsNow = updater.automaticDownloads();
    QMetaObject::invokeMethod(
        this,
        [this, canCheckNow, checksNow, downloadsNow] {
            setPublished(canCheck_, canCheckNow);
            setPublished(automaticChecks_, checksNow);
            setPublished(automaticDownloads_, downloadsNow);
        },
        Qt::QueuedConnection);

    // After a failed start controller_ still exists, so a non-null controller does not mean
    // updates work; available_ says that.
    if (const auto error = controller_->startUpdater()) {
        setMessage(couldNotStartText(error->localizedDescription));
        const SoftwareUpdateEnvironment& environment = updater.environment();
        const QString build = environment.bundle.string(BundleInfo::versionKey).value_or(QString());
        SettingsStore* settings = environment.settings;
        // With "41" stored, another failure of build 41 is not tracked, while one of build 42 is,
        // and is then stored. Without a settings store there is no memory, so the failure is
        // tracked on each start.
        if (!settings || settings->stringValue(startFailureReportedKey) != build) {
            usage_.track(UpdateSignals::Event::updateFailed);
            if (settings) settings->setValue(startFailureReportedKey, build);
        }
        return;
    }
    setPublished(available_, true);
    setMessage(startedText());
}

QAction* AppUpdates::makeItem(const QString& title, Selector selector, QObject* parent) {
    auto* item = new QAction(title, parent);
    item->setShortcut({});
    item->setProperty(selectorProperty, static_cast<int>(selector));
    switch (selector) {
    case Selector::checkFromMenu:
        connect(item, &QAction::triggered, this, &AppUpdates::checkFromMenu);
        break;
    case Selector::showPreferences:
        connect(item, &QAction::triggered, this, &AppUpdates::showPreferences);
        break;
    case Selector::resolvePendingWorkFromMenu:
        connect(item, &QAction::triggered, this, &AppUpdates::resolvePendingWorkFromMenu);
        break;
    }
    // The list holds guarded pointers because the item may be deleted by its parent. Adding the
    // item before the refresh gives it the right enabled and visible state at once.
    items_.push_back(item);
    refreshItems();
    return item;
}

QAction* AppUpdates::menuItem(QObject* parent) { return makeItem(checkTitle(), Selector::checkFromMenu, parent); }

QAction* AppUpdates::preferencesMenuItem(QObject* parent) {
    return makeItem(preferencesTitle(), Selector::showPreferences, parent);
}

QAction* AppUpdates::pendingWorkMenuItem(QObject* parent) {
    // There is no item to offer until configurePendingWorkAction() has supplied a title.
    if (!workActionTitle_) return nullptr;
    return makeItem(*workActionTitle_, Selector::resolvePendingWorkFromMenu, parent);
}

bool AppUpdates::validateMenuItem(const QAction* item) const {
    const QVariant selector = item ? item->property(selectorProperty) : QVariant();
    // A null item, or one not made by makeItem(), counts as valid.
    if (!selector.isValid()) return true;
    switch (static_cast<Selector>(selector.toInt())) {
    case Selector::resolvePendingWorkFromMenu:
        return hasPendingInstallation_ && workActionTitle_.has_value();
    case Selector::checkFromMenu:
        return available_ && canCheck_;
    case Selector::showPreferences:
        return true;
    }
    return true;
}

void AppUpdates::validateMenu(QMenu* menu) const {
    for (QAction* item : menu->actions()) {
        // Foreign actions in the same menu are skipped, so their enabled state is not overwritten.
        if (item->property(selectorProperty).isValid()) item->setEnabled(validateMenuItem(item));
    }
}

void AppUpdates::refreshItems() {
    // Deleted actions have become null and must be dropped first, since the loop dereferences
    // every entry.
    items_.removeAll(nullptr);
    for (const QPointer<QAction>& item : items_) {
        item->setEnabled(validateMenuItem(item));
        // Pending-work items are hidden while nothing is held; the other items stay visible and
        // are merely disabled.
        if (static_cast<Selector>(item->property(selectorProperty).toInt()) == Selector::resolvePendingWorkFromMenu)
            item->setVisible(hasPendingInstallation_);
    }
}

void AppUpdates::check() {
    if (!available_ || !canCheck_ || !controller_) return;
    controller_->checkForUpdates();
}

void AppUpdates::showPreferences() {
    // The guarded pointer turns null if the window is destroyed, so a new one is made then;
    // otherwise the same window is shown again. It has no parent, which is why the destructor
    // deletes it.
    if (!settingsWindow_) {
        auto* window = new QWidget(
            nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        window->setFixedSize(520, 540);
        QuarnoWindowChrome::apply(window);
        window->setWindowTitle(tr("Update Settings"));
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(quarnoWindowCanvas(new AppDistributionSettings(*this, false), AppTheme::canvas()));
        // Subtracting the window's own centre turns the screen centre into a top-left corner: for
        // a 1920 by 1040 area at the origin and a 520 by 540 window, (959, 519) minus (259, 269)
        // gives (700, 250).
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window->move(screen->availableGeometry().center() - window->rect().center());
        settingsWindow_ = window;
    }
    settingsWindow_->show();
    settingsWindow_->raise();
    settingsWindow_->activateWindow();
}

// The mirror is not written here: automaticChecks_ follows when the updater signals the change.
// Without a controller the call does nothing.
void AppUpdates::setAutomaticChecks(bool on) {
    if (controller_) controller_->updater().setAutomaticChecks(on);
}

void AppUpdates::setAutomaticDownloads(bool on) {
    if (controller_) controller_->updater().setAutomaticDownloads(on);
}

void AppUpdates::setMessage(const QString& message) {
    if (message_ == message) return;
    message_ = message;
    emit changed();
}

// `field` refers to one of the published flags. Items are refreshed before changed() goes out, so
// listeners find the menu already matching the new value; an equal value causes no signal.
void AppUpdates::setPublished(bool& field, bool value) {
    if (field == value) return;
    field = value;
    refreshItems();
    emit changed();
}

// MARK: update outcomes

void AppUpdates::onUpdateFound(SoftwareUpdater&, const UpdateItem&) { usage_.track(UpdateSignals::Event::updateFound); }

void AppUpdates::onUpdateDownloaded(SoftwareUpdater&, const UpdateItem&) {
    usage_.track(UpdateSignals::Event::updateDownloaded);
}

void AppUpdates::onUpdateWillInstall(SoftwareUpdater&, const UpdateItem& item) {
    // Recorded before the installation runs; onUpdateAborted() clears the record if it does not go
    // through.
    usage_.recordUpdateInstallation(item.versionString());
}

// Ends any hold and sorts the outcome: no update and a user's cancel or deferral are normal
// results, and just the remaining errors are tracked as failures. Codes are compared within the
// updater's own error domain, because another domain may use the same numbers.
void AppUpdates::onUpdateAborted(SoftwareUpdater&, const SoftwareUpdateError& error) {
    clearPendingInstallation();
    sessionClosureApproved_ = false;
    usage_.clearUpdateInstallation();
    if (error.errorDomain == SoftwareUpdateError::domain && error.code == SoftwareUpdateError::noUpdate) {
        setMessage(upToDateText());
    } else if (error.errorDomain == SoftwareUpdateError::domain &&
               (error.code == SoftwareUpdateError::cancelledByUser ||
                error.code == SoftwareUpdateError::deferredByUser)) {
        setMessage(postponedText());
    } else {
        setMessage(notInstalledText());
        usage_.track(UpdateSignals::Event::updateFailed);
    }
}

void AppUpdates::onUpdateCycleFinished(SoftwareUpdater&, UpdateCheckKind,
                                       const std::optional<SoftwareUpdateError>& error) {
    // Must be read before clearing, which resets the flag. A hold already released by
    // installHeldUpdate() reads false here, so its "installing" message is kept; an error also
    // leaves the message alone.
    const bool wasHeld = hasPendingInstallation_;
    clearPendingInstallation();
    sessionClosureApproved_ = false;
    if (wasHeld && !error) setMessage(postponedText());
}

// Returning false lets the updater relaunch now. Returning true means `install` has been kept and
// will be called later, unless the hold is cleared first.
bool AppUpdates::shouldPostponeRelaunch(SoftwareUpdater&, const UpdateItem&, std::function<void()> install) {
    clearPendingInstallation();
    sessionClosureApproved_ = false;
    if (!isBusy_()) return false;
    pendingInstallHandler_ = std::move(install);
    setPublished(hasPendingInstallation_, true);
    // The most specific text wins: session closure, then the host's own message, then the general
    // one.
    if (sessionClosureConfirmation_) setMessage(waitingForSessionsText());
    else if (workWaitingMessage_) setMessage(*workWaitingMessage_);
    else setMessage(waitingText());

    // The timer callback carries the id of this hold, so it cannot install on behalf of a later
    // one.
    const QUuid generation = pendingGeneration_;
    auto* task = new QTimer(this);
    connect(task, &QTimer::timeout, this, [this, generation] { poll(generation); });
    task->start(0); // the first pass runs on the next turn, then once a second
    pendingRelaunch_ = task;
    return true;
}

void AppUpdates::poll(QUuid generation) {
    // A timer from an earlier hold retires itself here through sender(), leaving the current hold
    // and its timer untouched.
    if (!hasPendingInstallation_ || pendingGeneration_ != generation) {
        if (auto* task = qobject_cast<QTimer*>(sender())) {
            task->stop();
            task->deleteLater();
        }
        return;
    }
    // While a confirmation or the host's action is running, polling must not install, even if the
    // app has become idle: that call decides itself once it returns.
    if (confirmingSessionClosure_ || isBusy_()) {
        // The timer began with interval 0 and would otherwise fire on every turn of the event
        // loop.
        if (pendingRelaunch_) pendingRelaunch_->setInterval(1000);
        return;
    }
    installHeldUpdate();
}

// Drops the hold whether or not one exists. The timer, handler and id are reset before the flag is
// published, so listeners to changed() do not meet a half-cleared hold.
void AppUpdates::clearPendingInstallation() {
    if (pendingRelaunch_) {
        // The task may be the caller: stop it now, delete it once its slot has returned.
        pendingRelaunch_->stop();
        pendingRelaunch_->deleteLater();
        pendingRelaunch_ = nullptr;
    }
    pendingInstallHandler_ = nullptr;
    pendingGeneration_ = QUuid::createUuid();
    setPublished(hasPendingInstallation_, false);
}

void AppUpdates::installHeldUpdate() {
    if (!hasPendingInstallation_ || !pendingInstallHandler_) return;
    // Copied because clearPendingInstallation() empties the member. Clearing before the call also
    // means the same handler cannot be started a second time from within install().
    auto install = pendingInstallHandler_;
    clearPendingInstallation();
    setMessage(installingText());
    install();
}

// MARK: pending work and session closure

void AppUpdates::configurePendingWorkAction(const QString& title, const QString& message,
                                            std::function<void()> action) {
    workActionTitle_ = title;
    workWaitingMessage_ = message;
    pendingWorkAction_ = std::move(action);
    refreshItems();
    emit changed();
}

// The title is given out just while an installation is held, so views can use its presence to
// decide whether to offer the action.
std::optional<QString> AppUpdates::pendingWorkActionTitle() const {
    return hasPendingInstallation_ ? workActionTitle_ : std::nullopt;
}

void AppUpdates::resolvePendingWork() {
    if (!hasPendingInstallation_ || confirmingSessionClosure_ || !pendingWorkAction_) return;
    // The host's action may run an event loop in which this hold ends or another begins; comparing
    // ids afterwards keeps the call from installing a different one.
    const QUuid generation = pendingGeneration_;
    confirmingSessionClosure_ = true;
    pendingWorkAction_();
    // If the action leaves the app busy, the hold stays and the timer goes on polling.
    if (hasPendingInstallation_ && pendingGeneration_ == generation && !isBusy_()) installHeldUpdate();
    confirmingSessionClosure_ = false;
}

void AppUpdates::configureSessionClosureConfirmation(std::function<bool()> confirm) {
    sessionClosureConfirmation_ = std::move(confirm);
    emit changed();
}

bool AppUpdates::canCloseSessionsForUpdate() const {
    return hasPendingInstallation_ && static_cast<bool>(sessionClosureConfirmation_);
}

void AppUpdates::closeSessionsAndInstallUpdate() {
    if (!hasPendingInstallation_ || confirmingSessionClosure_ || !sessionClosureConfirmation_) return;
    const QUuid generation = pendingGeneration_;
    confirmingSessionClosure_ = true;
    const bool busy = isBusy_();
    // Confirmation is asked for just when the app is busy. If idle, `go` is true without a
    // question; if busy and refused, the installation remains held.
    const bool go = !busy || sessionClosureConfirmation_();
    if (go && hasPendingInstallation_ && pendingGeneration_ == generation) {
        // Approval is recorded only if sessions were in use, and before install() runs, so that
        // code reached from the handler can already consume it. isBusy_ is not asked again after a
        // confirmation.
        sessionClosureApproved_ = busy;
        installHeldUpdate();
    }
    confirmingSessionClosure_ = false;
}

// One-shot: reading the approval resets it, so a second call returns false until a new approval is
// given.
bool AppUpdates::consumeSessionClosureApproval() { return std::exchange(sessionClosureApproved_, false); }

} // namespace quarno
