/*
 * Turns input outside the overlay panel, and the Escape key, into a request to dismiss it. Arming
 * sets up two sources, an event filter on the whole application and, where one was given, a global
 * pointer monitor; disarming takes both down. Each dismissal is posted to the event loop and
 * checks the installed flag again when it runs, so a request still queued after disarming does
 * nothing unless the monitors have been armed again.
 */
#include "QuarnoTirel/Shell/TirelDismissMonitors.h"

#include "QuarnoPlatform/GlobalPointerMonitor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace quarno {

TirelDismissMonitors::TirelDismissMonitors(GlobalPointerMonitor* global, QObject* parent)
    : QObject(parent), global_(global) {}

// The global monitor is held by raw pointer and stopped here, so it has to outlive an instance
// that is still installed.
TirelDismissMonitors::~TirelDismissMonitors() { remove(); }

void TirelDismissMonitors::install(QWidget* panel, std::function<bool()> pinned, std::function<void()> dismiss) {
    // Undoing an earlier install first keeps the pointer connection single and each start() paired
    // with a stop().
    remove();
    panel_ = panel;
    pinned_ = std::move(pinned);
    dismiss_ = std::move(dismiss);
    qApp->installEventFilter(this);
    if (global_) {
        global_->start();
        globalConnection_ = connect(global_, &GlobalPointerMonitor::pressed, this, [this](QPoint position) {
            // Presses on our own windows reach the local monitor.
            if (!installed_ || insideOwnWindow(position) || (pinned_ && pinned_())) return;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (installed_ && dismiss_) dismiss_();
                },
                Qt::QueuedConnection);
        });
    }
    installed_ = true;
}

void TirelDismissMonitors::remove() {
    if (!installed_) return;
    installed_ = false;
    qApp->removeEventFilter(this);
    disconnect(globalConnection_);
    if (global_) global_->stop();
}

bool TirelDismissMonitors::insideOwnWindow(QPoint position) const {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->frameGeometry().contains(position)) return true;
    return false;
}

bool TirelDismissMonitors::ofPanel(const QObject* window) const {
    if (!panel_ || !panel_->windowHandle()) return false;
    // Climbing the transient parents lets a menu opened from a confirmation of the panel count as
    // the panel too.
    for (auto* w = qobject_cast<const QWindow*>(window); w; w = w->transientParent())
        if (w == panel_->windowHandle()) return true;
    return false;
}

bool TirelDismissMonitors::eventFilter(QObject* watched, QEvent* event) {
    if (!installed_) return false;
    // Qt delivers each input event to the QWindow and then to the widget: act once.
    if (!watched->isWindowType()) return false;
    const bool pinned = pinned_ && pinned_();
    if (event->type() == QEvent::KeyPress) {
        // Escape in a menu or confirmation of the panel closes that, not the panel.
        const bool inOpenedWindow = ofPanel(watched) && panel_->windowHandle() != watched;
        // Escape is consumed only when it dismisses; with the panel pinned it goes on to the
        // focused window.
        if (!pinned && !inOpenedWindow && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (installed_ && dismiss_) dismiss_();
                },
                Qt::QueuedConnection);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button != Qt::LeftButton && button != Qt::RightButton) return false;
        const bool inPanel = ofPanel(watched);
        if (!pinned && !inPanel)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (installed_ && dismiss_) dismiss_();
                },
                Qt::QueuedConnection);
    }
    // A click is passed on even when it dismisses, so the control under it still reacts.
    return false;
}

} // namespace quarno
