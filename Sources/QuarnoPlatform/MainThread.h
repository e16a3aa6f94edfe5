#pragma once

#include <QCoreApplication>

#include <mutex>
#include <utility>

// Hands work from any thread to the main thread, through the application object's event
// queue.
namespace quarno::MainThread {

// Held by the sending thread from building the event until it lets go of it, and taken by
// the main thread before the task touches anything: the order Qt's event queue already
// keeps, stated with a lock the thread sanitizer can see (Qt itself is not instrumented).
std::mutex& handoffLock();

// Queues `task` for the main thread; false when there is no application object.
template <typename Task>
bool post(Task task) {
    std::lock_guard lock(handoffLock());
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return false;
    QMetaObject::invokeMethod(
        application,
        [task = std::move(task)]() mutable {
            { std::lock_guard fence(handoffLock()); }
            task();
        },
        Qt::QueuedConnection);
    return true;
}

} // namespace quarno::MainThread
