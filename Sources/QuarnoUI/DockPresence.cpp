/*
 * Watches top-level widgets through an application-wide event filter and switches the activation
 * policy between regular and accessory. Most triggers only queue a reconcile, which looks at all
 * windows afresh instead of counting opens and closes. Activating a document window and
 * prepareToShow act at once, so the app is regular without waiting for the event loop.
 */
#include "QuarnoUI/DockPresence.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace quarno {

namespace {

// A destroyed window's pointer reads as null and so matches nothing, even if a new window gets the
// same address.
bool contains(const QList<QPointer<QWidget>>& windows, const QWidget& window) {
    for (const QPointer<QWidget>& held : windows)
        if (held == &window) return true;
    return false;
}

void prune(QList<QPointer<QWidget>>& windows) {
    windows.removeIf([](const QPointer<QWidget>& held) { return held.isNull(); });
}

} // namespace

DockPresence& DockPresence::shared() {
    // Never deleted, so its destructor doesn't run during shutdown of the process.
    static DockPresence* instance = new DockPresence(ApplicationActivation::mainApp());
    return *instance;
}

DockPresence::DockPresence(ApplicationActivation& activation, QObject* parent)
    : QObject(parent), activation_(activation) {}

void DockPresence::start() {
    // A second pass would connect didUnhide twice.
    if (started_) return;
    started_ = true;
    qApp->installEventFilter(this);
    connect(&activation_, &ApplicationActivation::didUnhide, this, &DockPresence::scheduleReconcile);
    // Accounts for windows that were already open before the start.
    scheduleReconcile();
}

void DockPresence::registerEditorWindow(QWidget* window) {
    if (window && !contains(registeredEditors_, *window)) registeredEditors_.append(window);
    scheduleReconcile();
}

QUuid DockPresence::retainActivationPolicy() {
    const QUuid id = QUuid::createUuid();
    activationHolds_.insert(id);
    return id;
}

// Reconciles were skipped during the hold, so one is queued to catch up. An unknown or already
// released id does nothing, and other holds still block the pass.
void DockPresence::releaseActivationPolicy(const QUuid& id) {
    if (activationHolds_.remove(id)) scheduleReconcile();
}

void DockPresence::prepareToShow() {
    if (activation_.policy() != ApplicationActivation::Policy::regular)
        activation_.setPolicy(ApplicationActivation::Policy::regular);
}

// Takes the candidates that exist now, hidden ones included; a window made later counts as usual.
void DockPresence::didChooseBackground() {
    if (!started_) return;
    prune(backgroundWindows_);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (isCandidate(*window) && !contains(backgroundWindows_, *window)) backgroundWindows_.append(window);
    reconcile();
}

bool DockPresence::isTitledDocumentWindow(const QWidget& window) {
    if (!window.isWindow()) return false;
    const Qt::WindowType type = window.windowType();
    if (type != Qt::Window && type != Qt::Dialog) return false;
    const Qt::WindowFlags flags = window.windowFlags();
    if (flags.testFlag(Qt::FramelessWindowHint)) return false;
    // Customised flags without the title hint mean no title bar. BetaSupportWindow customises its
    // flags but keeps the hint, so it counts.
    return !(flags.testFlag(Qt::CustomizeWindowHint) && !flags.testFlag(Qt::WindowTitleHint));
}

bool DockPresence::isCandidate(const QWidget& window) const {
    return contains(registeredEditors_, window) || isTitledDocumentWindow(window);
}

bool DockPresence::inBackground(const QWidget& window) const { return contains(backgroundWindows_, window); }

bool DockPresence::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowStateChange:
    case QEvent::WindowActivate:
        break;
    default:
        return false;
    }
    // The filter sees events of all the application's objects, so the type must be checked before
    // the cast.
    if (!watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow()) return false;
    if (event->type() == QEvent::WindowActivate) windowBecameKey(*window);
    else scheduleReconcile();
    // False in every case: the filter observes and never swallows an event.
    return false;
}

void DockPresence::windowBecameKey(QWidget& window) {
    if (isCandidate(window)) {
        // Being active again ends the window's background state; without this reconcile would go
        // on skipping it.
        backgroundWindows_.removeIf(
            [&window](const QPointer<QWidget>& held) { return held == &window || held.isNull(); });
        prepareToShow();
    }
    scheduleReconcile();
}

// The filter runs before the window handles its event, so a closing window can still read as
// visible. Waiting one turn lets the state settle and folds a burst of events into one pass.
void DockPresence::scheduleReconcile() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared first, so an event caused by the reconcile can queue another.
        pending_ = false;
        reconcile();
    });
}

void DockPresence::reconcile() {
    if (!activationHolds_.isEmpty()) return;
    // While the app is hidden its windows say nothing about what is open; didUnhide queues a new
    // pass.
    if (activation_.isHidden()) return;
    prune(backgroundWindows_);
    prune(registeredEditors_);
    // Accessory unless one counting window is found, so the first match ends the search.
    auto target = ApplicationActivation::Policy::accessory;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!isCandidate(*window) || inBackground(*window)) continue;
        if (window->isVisible() || window->isMinimized()) {
            target = ApplicationActivation::Policy::regular;
            break;
        }
    }
    if (activation_.policy() != target) activation_.setPolicy(target);
}

} // namespace quarno
