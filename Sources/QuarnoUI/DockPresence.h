#pragma once

#include "QuarnoPlatform/ApplicationActivation.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <QWidget>

namespace quarno {

// For family apps that live in the tray but open ordinary windows: the app is listed among
// the desktop's running apps exactly while one of its document windows is open (visible or
// minimised), and leaves that list when the last one goes. Main thread only.
class DockPresence : public QObject {
    Q_OBJECT
public:
    // The process-wide instance over the running app's activation policy, made on first use.
    static DockPresence& shared();

    explicit DockPresence(ApplicationActivation& activation, QObject* parent = nullptr);

    // Starts following the app's windows; later calls do nothing. There is no stop.
    void start();
    bool isStarted() const { return started_; }
    // A reconcile is queued for the next turn of the event loop.
    bool isPending() const { return pending_; }

    // Counts the window as a document window whatever its kind.
    void registerEditorWindow(QWidget* window);
    // While any hold is retained the policy is left alone.
    QUuid retainActivationPolicy();
    void releaseActivationPolicy(const QUuid& id);
    // Call right before showing a window: the app becomes regular at once.
    void prepareToShow();
    // The user sent the app's windows to the background: they stop counting until they are
    // active again.
    void didChooseBackground();

    // A window counts when registered, or when it is a titled window that is no panel.
    bool isCandidate(const QWidget& window) const;
    // A top-level window with a title bar that is not a tool window, popup or other panel.
    static bool isTitledDocumentWindow(const QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowBecameKey(QWidget& window);
    void scheduleReconcile();
    void reconcile();
    bool inBackground(const QWidget& window) const;

    ApplicationActivation& activation_;
    bool started_ = false;
    bool pending_ = false;
    QSet<QUuid> activationHolds_;
    QList<QPointer<QWidget>> backgroundWindows_;
    QList<QPointer<QWidget>> registeredEditors_;
};

} // namespace quarno
