/*
 * Runs the signature check and then the unpacking as one job on the background pool, and reports
 * each step as a signal on the owner's thread. The job holds the shared state rather than the
 * object itself, so it can outlive the object. Cancelling and destruction both detach that state:
 * the flag stops the extraction, and the cleared receiver stops further posts.
 */
#include "QuarnoPlatform/SoftwareUpdate/UpdateStaging.h"

#include "QuarnoFoundation/BackgroundPool.h"
#include "QuarnoPlatform/SoftwareUpdate/Ed25519.h"
#include "QuarnoPlatform/SoftwareUpdate/MappedFile.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateInstaller.h"

#include <QDir>

#include <atomic>
#include <mutex>

namespace quarno {

struct UpdateStaging::Shared {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    UpdateStaging* receiver = nullptr; // guarded by `mutex`; none once cancelled

    void detach() {
        // Set before the lock is taken, so a running extraction can see it without waiting for the
        // mutex.
        cancelled = true;
        std::lock_guard lock(mutex);
        receiver = nullptr;
    }
};

namespace {

void removeFolder(const QString& path) { QDir(path).removeRecursively(); }

// Runs `deliver` on the receiver's thread, unless the work is cancelled before it gets
// there; then `dropped` runs instead, on whichever thread finds out.
template <typename Shared, typename Deliver, typename Dropped>
void post(const std::shared_ptr<Shared>& shared, Deliver deliver, Dropped dropped) {
    // Held until the call is queued: the destructor needs the same mutex in detach, so the
    // receiver cannot be destroyed while it is used here.
    std::unique_lock lock(shared->mutex);
    auto* receiver = shared->receiver;
    if (!receiver) {
        // The fallback may delete a whole folder tree, so it runs without the mutex and detach
        // need not wait for it.
        lock.unlock();
        dropped();
        return;
    }
    QMetaObject::invokeMethod(
        receiver,
        [shared, receiver, deliver = std::move(deliver), dropped = std::move(dropped)] {
            // Cancelling happens on this thread too, so nothing arrives after it.
            if (shared->cancelled) dropped();
            else deliver(*receiver);
        },
        Qt::QueuedConnection);
}

template <typename Shared, typename Deliver>
void post(const std::shared_ptr<Shared>& shared, Deliver deliver) {
    post(shared, std::move(deliver), [] {});
}

} // namespace

UpdateStaging::UpdateStaging(QObject* parent) : QObject(parent), shared_(std::make_shared<Shared>()) {
    shared_->receiver = this;
}

UpdateStaging::~UpdateStaging() { shared_->detach(); }

// Final for this object: nothing sets the receiver again, so a later start would report nothing.
void UpdateStaging::cancel() { shared_->detach(); }

void UpdateStaging::start(Request request) {
    BackgroundPool::shared().post([shared = shared_, request = std::move(request)] {
        // One mapping serves both the check and the unpacking: the bytes cannot change between.
        const auto mapped = MappedFile::open(request.archivePath);
        if (!mapped) {
            post(shared,
                 [](UpdateStaging& s) { emit s.signatureInvalid(QStringLiteral("the download is unreadable")); });
            return;
        }
        if (!Ed25519::verify(mapped->data(), mapped->size(), request.signature, request.publicKey)) {
            post(shared,
                 [](UpdateStaging& s) { emit s.signatureInvalid(QStringLiteral("the signature does not match")); });
            return;
        }
        // The signature check does not get the flag, so a cancel during it is noticed here, before
        // a folder is made.
        if (shared->cancelled) return;
        post(shared, [](UpdateStaging& s) { emit s.verified(); });

        const auto staging = UpdateInstaller::makeStagingFolder(request.installPath);
        if (!staging) {
            post(shared, [](UpdateStaging& s) { emit s.folderUnavailable(); });
            return;
        }
        const QString& path = *staging;
        const auto refusal =
            UpdateArchive::extract(mapped->data(), mapped->size(), path, request.limits, &shared->cancelled);
        if (refusal) {
            // A refused or cancelled extraction may leave a partly filled folder. It is removed
            // here in both cases, but only a real refusal is reported.
            removeFolder(path);
            if (refusal->kind != UpdateArchive::Refusal::Kind::cancelled)
                post(shared, [why = *refusal](UpdateStaging& s) { emit s.refused(why); });
            return;
        }
        // The folder passes to the receiver with this signal. If a cancel comes before delivery,
        // the second callable removes it instead.
        post(
            shared, [path](UpdateStaging& s) { emit s.staged(path); }, [path] { removeFolder(path); });
    });
}

} // namespace quarno
