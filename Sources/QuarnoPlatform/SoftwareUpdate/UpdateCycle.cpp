/*
 * Drives one update run as a chain of callbacks: fetch the feed, pick an item, offer it, download
 * the archive, verify and unpack it, ask again, then hand over to the relaunch helper. `state_`
 * says which step is current, and late answers from windows, timers and the delegate are checked
 * against it before they act. Failures go through `abort`, which logs and reports them; quiet ends
 * go straight to `finish`, which tears down, tells the delegate and emits `ended()`. The archive
 * file and the staging folder belong to the cycle until `install` has started the helper.
 */
#include "QuarnoPlatform/SoftwareUpdate/UpdateCycle.h"

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdater.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateFeed.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateInstaller.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateLog.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateStaging.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUuid>

#include <sys/stat.h>
#include <algorithm>

namespace quarno {

namespace {

using Code = SoftwareUpdateError::Code;

// Transfers end inside their own signal; they are deleted on the next turn.
void dispose(std::unique_ptr<UpdateTransfer>& transfer) {
    // `release` empties the caller's pointer at once, so later checks of `transfer_` see null,
    // while the object itself survives until the signal it is emitting has returned.
    if (transfer) transfer.release()->deleteLater();
}

// Uses `lstat`, so a symbolic link fails the test even when it points at a regular file; an
// archive cannot satisfy a check with a link to something outside its own tree.
bool isRegularFile(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// The path of `path` inside `newRoot` when it lies inside `root`, else `path` itself.
QString rebased(const QString& path, const QString& root, const QString& newRoot) {
    // Both sides are made canonical so that links in either path do not hide the match. With root
    // /opt/app and newRoot /opt/new, /opt/app/bin/run becomes /opt/new/bin/run. The added slash
    // keeps /opt/app2/run from counting as inside /opt/app. A path that does not exist has an
    // empty canonical form and is returned unchanged.
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    if (canonicalRoot.isEmpty() || !canonicalPath.startsWith(canonicalRoot + u'/')) return path;
    return newRoot + canonicalPath.mid(canonicalRoot.size());
}

} // namespace

UpdateCycle::UpdateCycle(SoftwareUpdater& updater, HttpSession& network, UpdateConfiguration configuration,
                         BuildNumber currentVersion, UpdateCheckKind kind)
    : updater_(updater), network_(network), configuration_(std::move(configuration)),
      currentVersion_(std::move(currentVersion)), kind_(kind) {}

UpdateCycle::~UpdateCycle() {
    // The transfer was given a plain pointer to the file in `archive_`, so it has to go before
    // `removeFiles` deletes that file object.
    transfer_.reset();
    removeFiles();
}

SoftwareUpdaterDelegate* UpdateCycle::delegate() const { return updater_.delegate(); }

void UpdateCycle::begin() {
    state_ = State::fetching;
    // This updater gathers no system profile, so whatever keys are allowed, nothing is sent.
    if (updater_.sendsSystemProfile() && delegate()) (void)delegate()->systemProfileKeys(updater_);
    const auto& environment = updater_.environment();
    UpdateTransfer::Options options;
    options.maximumBytes = UpdateFeed::maximumFeedSize;
    options.idleTimeout = environment.idleTimeout;
    options.totalTimeout = environment.feedTimeout;
    // No file is passed here, unlike in `download`, so `onFeed` reads the answer from `body()`.
    // The signal is connected before `start` so that no outcome can be missed.
    transfer_ = std::make_unique<UpdateTransfer>(network_, configuration_.feedUrl, options);
    connect(transfer_.get(), &UpdateTransfer::finished, this, &UpdateCycle::onFeed);
    transfer_->start();
    if (kind_ == UpdateCheckKind::userInitiated) {
        // A quick answer needs no window; a slow server gets one that can be cancelled.
        QTimer::singleShot(environment.checkingWindowDelay, this, [this] {
            // The feed may have answered before the delay ran out; then no checking window must
            // appear over the next step.
            if (state_ != State::fetching) return;
            // The window may keep this callback longer than the cycle lives, hence the guarded
            // pointer. Cancelling does not end the cycle here: `onFeed` does that when the
            // transfer reports its cancelled outcome.
            QPointer<UpdateCycle> self(this);
            updater_.windows().showChecking([self] {
                if (self && self->state_ == State::fetching && self->transfer_) self->transfer_->cancel();
            });
        });
    }
}

void UpdateCycle::onFeed(UpdateTransfer::Outcome outcome, const QString& description) {
    // The body has to be taken first, because `dispose` leaves `transfer_` null.
    const QByteArray body = transfer_->body();
    dispose(transfer_);
    switch (outcome) {
    case UpdateTransfer::Outcome::cancelled:
        finish(std::nullopt);
        return;
    case UpdateTransfer::Outcome::failed:
        abort(SoftwareUpdateError::make(
            Code::feedUnreachable,
            tr("The update feed could not be reached. Check the connection to the internet and try again."),
            description));
        return;
    case UpdateTransfer::Outcome::tooLong:
    case UpdateTransfer::Outcome::completed:
        break;
    }
    // An oversized feed is not parsed at all. It leaves `items` empty and so shares the error
    // branch with a malformed feed; only the detail text differs.
    std::vector<BuildNumber> unusable;
    const auto items = outcome == UpdateTransfer::Outcome::completed
                           ? UpdateFeed::parse(body, updater_.environment().maximumDownload, &unusable)
                           : std::nullopt;
    if (!items) {
        abort(SoftwareUpdateError::make(
            Code::feedInvalid, tr("The update feed could not be read."),
            outcome == UpdateTransfer::Outcome::tooLong
                ? QStringLiteral("the feed is larger than %1 bytes").arg(UpdateFeed::maximumFeedSize)
                : QStringLiteral("the feed is not a JSON object with an item list")));
        return;
    }
    // A skipped version is left out of scheduled checks only. A user who asks for a check is
    // offered it again.
    std::optional<QString> skipped;
    if (kind_ == UpdateCheckKind::scheduled && updater_.environment().settings)
        skipped = updater_.environment().settings->stringValue(SoftwareUpdater::skippedVersionKey);
    item_ = UpdateFeed::newest(*items, currentVersion_, skipped);
    if (!item_) {
        // A newer version that cannot be fetched is no reason to say all is well.
        const auto newer = std::find_if(unusable.begin(), unusable.end(), [&](const BuildNumber& version) {
            // Example: current build 10, no usable newer item, and build 12 left out for a bad
            // link. The run then ends with feedInvalid instead of claiming to be up to date. If
            // build 11 were usable, it would be offered and build 12 would go unmentioned.
            return currentVersion_ < version && (!skipped || version.text() != *skipped);
        });
        if (newer != unusable.end()) {
            abort(SoftwareUpdateError::make(
                Code::feedInvalid, tr("The update feed offers no usable download."),
                QStringLiteral("the item of build %1 has an unusable link or field").arg(newer->text())));
            return;
        }
        abort(SoftwareUpdateError::make(Code::noUpdate, tr("You're up to date.")));
        return;
    }
    if (delegate()) delegate()->onUpdateFound(updater_, *item_);
    // The delegate runs its own code in the call above; if the cycle ended during it, no window
    // may open any more.
    if (state_ == State::done) return;
    offer();
}

void UpdateCycle::offer() {
    // With automatic downloads, a scheduled run asks nothing at this point; the user's first
    // question is then the one in `askToInstall`.
    if (kind_ == UpdateCheckKind::scheduled && updater_.automaticDownloads()) {
        download();
        return;
    }
    state_ = State::offering;
    QPointer<UpdateCycle> self(this);
    updater_.windows().showUpdateFound(*item_, currentVersion_.text(), [self](UpdateWindows::FoundChoice choice) {
        // The answer can come after the cycle is gone, or twice. Each choice moves the state on,
        // so a second answer finds another state and is dropped.
        if (!self || self->state_ != State::offering) return;
        switch (choice) {
        case UpdateWindows::FoundChoice::install:
            self->download();
            break;
        case UpdateWindows::FoundChoice::skip:
            // The next scheduled `onFeed` reads this value back and passes it to
            // `UpdateFeed::newest`. Without a settings store the skip lasts for this run only.
            if (auto* settings = self->updater_.environment().settings)
                settings->setValue(SoftwareUpdater::skippedVersionKey, self->item_->versionString());
            self->finish(std::nullopt);
            break;
        case UpdateWindows::FoundChoice::later:
            self->finish(std::nullopt);
            break;
        }
    });
}

void UpdateCycle::download() {
    state_ = State::downloading;
    const auto& environment = updater_.environment();
    // The random name together with NewOnly means that an existing file is never overwritten: the
    // open fails instead. The permissions keep the file to its owner.
    archive_ = std::make_unique<QFile>(environment.cacheFolder + QStringLiteral("/update-") +
                                       QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".archive"));
    if (!archive_->open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        abort(SoftwareUpdateError::make(Code::downloadFailed,
                                        tr("The update could not be saved: the disk may be full."),
                                        QStringLiteral("cache file: %1").arg(archive_->errorString())));
        return;
    }
    UpdateTransfer::Options options;
    // The length from the feed is the hard limit, so a server that sends more ends the transfer as
    // tooLong instead of filling the disk.
    options.maximumBytes = item_->length;
    options.idleTimeout = environment.idleTimeout;
    // The time limit grows with the size. At 50,000,000 bytes and a slowest rate of 100,000 bytes
    // per second this gives 500,000 ms, so 500 seconds on top of the grace time. The lower bound
    // of 1 prevents a division by zero.
    options.totalTimeout =
        environment.downloadGrace +
        std::chrono::milliseconds(item_->length * 1000 / std::max<qint64>(environment.slowestDownloadRate, 1));
    transfer_ = std::make_unique<UpdateTransfer>(network_, item_->url, options, archive_.get());
    connect(transfer_.get(), &UpdateTransfer::finished, this, &UpdateCycle::onDownloaded);
    // The exception is a scheduled run with automatic downloads, which gets neither a progress
    // window nor a cancel button.
    const bool shown = kind_ == UpdateCheckKind::userInitiated || !updater_.automaticDownloads();
    if (shown) {
        const qint64 total = item_->length;
        connect(transfer_.get(), &UpdateTransfer::progress, this,
                [this, total](qint64 received) { updater_.windows().showDownloadProgress(received, total); });
        QPointer<UpdateCycle> self(this);
        updater_.windows().showDownloadStarted(*item_, [self] {
            if (!self) return;
            // The same button covers two steps. During the download the transfer is cancelled and
            // `onDownloaded` ends the cycle; during staging there is no transfer left, so the
            // cycle finishes directly and `finish` stops the worker. In other states the click
            // does nothing.
            if (self->state_ == State::downloading && self->transfer_) self->transfer_->cancel();
            else if (self->state_ == State::staging) self->finish(std::nullopt);
        });
    }
    transfer_->start();
}

void UpdateCycle::onDownloaded(UpdateTransfer::Outcome outcome, const QString& description) {
    // Read before `dispose`, which leaves `transfer_` null.
    const qint64 received = transfer_->received();
    dispose(transfer_);
    // Closing writes out what is still buffered. The staging worker gets the file by name and
    // would otherwise read a short archive.
    archive_->close();
    switch (outcome) {
    case UpdateTransfer::Outcome::cancelled:
        finish(std::nullopt);
        return;
    case UpdateTransfer::Outcome::failed:
        abort(SoftwareUpdateError::make(Code::downloadFailed,
                                        tr("The update could not be downloaded. Try again later."), description));
        return;
    case UpdateTransfer::Outcome::tooLong:
        abort(SoftwareUpdateError::make(Code::sizeMismatch, tr("The update is larger than the feed says."),
                                        QStringLiteral("more than %1 bytes").arg(item_->length)));
        return;
    case UpdateTransfer::Outcome::completed:
        break;
    }
    // Too many bytes were caught as tooLong above, so this test catches too few: with 1000
    // promised and 900 received the run stops here. Past this line the size matches the feed
    // exactly.
    if (received != item_->length) {
        abort(SoftwareUpdateError::make(Code::sizeMismatch, tr("The update is smaller than the feed says."),
                                        QStringLiteral("%1 of %2 bytes").arg(received).arg(item_->length)));
        return;
    }
    stage();
}

void UpdateCycle::stage() {
    state_ = State::staging;
    updater_.windows().showStaging();
    const auto& environment = updater_.environment();
    // All the signals are connected before `start` below, so that no result of the worker can be
    // lost.
    staging_ = std::make_unique<UpdateStaging>();
    // The delegate hears of the download only now that the signature has been checked, not when
    // the last byte arrived.
    connect(staging_.get(), &UpdateStaging::verified, this, [this] {
        if (delegate()) delegate()->onUpdateDownloaded(updater_, *item_);
    });
    connect(staging_.get(), &UpdateStaging::signatureInvalid, this, [this](const QString& detail) {
        abort(SoftwareUpdateError::make(Code::signatureInvalid, tr("The update's signature is not valid."), detail));
    });
    connect(staging_.get(), &UpdateStaging::folderUnavailable, this, [this] {
        abort(SoftwareUpdateError::make(Code::stagedBundleInvalid,
                                        tr("The update could not be unpacked: the app's folder is not writable."),
                                        QStringLiteral("no staging folder could be made beside the app")));
    });
    connect(staging_.get(), &UpdateStaging::refused, this, [this](const UpdateArchive::Refusal& refusal) {
        abort(SoftwareUpdateError::make(Code::stagedBundleInvalid, refusal.sentence(), refusal.detail));
    });
    connect(staging_.get(), &UpdateStaging::staged, this, [this](const QString& path) {
        // Stored before the check for two reasons: `checkStaged` reads it, and when the check
        // fails, `abort` leads to `removeFiles`, which deletes the folder by this path.
        stagingPath_ = path;
        if (auto error = checkStaged()) {
            abort(*error);
            return;
        }
        askToInstall();
    });
    // The worker is given the archive's name, not the open file, so `archive_` has to stay on disk
    // until staging has ended; `removeFiles` deletes it afterwards.
    staging_->start({archive_->fileName(), item_->signature, configuration_.publicKey, environment.installPath, {}});
}

// The unpacked tree against the feed and the installed copy: small reads only.
std::optional<SoftwareUpdateError> UpdateCycle::checkStaged() const {
    // The signature shows who made the archive, not that it is the one offered. These checks
    // therefore compare its content with the feed and the running app.
    const auto& environment = updater_.environment();
    const QString info = stagingPath_ + QStringLiteral("/Info.json");
    const BundleInfo staged = BundleInfo::load(stagingPath_);
    // The identifier must be that of the installed app and the version must equal the feed's text
    // exactly. A correctly signed archive of another app, or of an older build listed under a
    // newer number, is refused here.
    if (!isRegularFile(info) || staged.identifier() != environment.bundle.identifier() ||
        staged.string(BundleInfo::versionKey) != item_->versionString())
        return SoftwareUpdateError::make(
            Code::stagedBundleInvalid, tr("The update is not the version the feed offers."),
            QStringLiteral("the archive holds %1 build %2")
                .arg(staged.identifier().value_or(QStringLiteral("no app")),
                     staged.string(BundleInfo::versionKey).value_or(QStringLiteral("none"))));
    // The new program is expected at the same relative place as the running one. `rebased` returns
    // its input unchanged when the program lies outside the install folder, which the first test
    // below takes as a failure too.
    const QString program = rebased(environment.programPath, environment.installPath, stagingPath_);
    if (program == environment.programPath || !isRegularFile(program) || !QFileInfo(program).isExecutable())
        return SoftwareUpdateError::make(Code::stagedBundleInvalid, tr("The update does not contain the app."),
                                         QStringLiteral("no executable program in the archive"));
    // The new folder takes the place of the whole old one, so entries the new version does not
    // know would disappear with it. The sentence names three at most while the detail gives the
    // full count: with five such entries the user reads three names and the log says 5.
    if (const QStringList foreign = UpdateInstaller::foreignEntries(environment.installPath, stagingPath_);
        !foreign.isEmpty())
        return SoftwareUpdateError::make(
            Code::installFailed,
            tr("The app's folder holds files that are not part of the app (%1); install the app in a folder of its "
               "own to update it.")
                .arg(foreign.mid(0, 3).join(QStringLiteral(", "))),
            QStringLiteral("entries of other programs in the app's folder: %1").arg(foreign.size()));
    return std::nullopt;
}

void UpdateCycle::askToInstall() {
    if (state_ == State::done) return;
    state_ = State::readyPrompt;
    QPointer<UpdateCycle> self(this);
    updater_.windows().showReadyToInstall(*item_, [self](UpdateWindows::ReadyChoice choice) {
        if (!self || self->state_ != State::readyPrompt) return;
        // Both refusals go through `abort`, so the log and the delegate hear of them, but `finish`
        // opens no error window for these two codes.
        switch (choice) {
        case UpdateWindows::ReadyChoice::installAndRelaunch:
            self->postponeOrInstall();
            break;
        case UpdateWindows::ReadyChoice::later:
            self->abort(SoftwareUpdateError::make(Code::deferredByUser, tr("The update was put off until later.")));
            break;
        case UpdateWindows::ReadyChoice::dismissed:
            self->abort(SoftwareUpdateError::make(Code::cancelledByUser, tr("The update was cancelled.")));
            break;
        }
    });
}

void UpdateCycle::postponeOrInstall() {
    state_ = State::askingPostponement;
    // The delegate may copy the handler and call it more than once. The copies share this flag, so
    // the installation is started once at most.
    auto used = std::make_shared<bool>(false);
    QPointer<UpdateCycle> self(this);
    auto handler = [self, used] {
        if (*used || !self) return;
        *used = true;
        // Called while the delegate is still being asked, the handler only leaves a note, and the
        // code below installs after the delegate has returned. Called later, in the held state, it
        // installs right away.
        if (self->state_ == State::held) self->install();
        else if (self->state_ == State::askingPostponement) self->installRequested_ = true;
    };
    const bool postponed = delegate() && delegate()->shouldPostponeRelaunch(updater_, *item_, handler);
    // `self` has to be tested first: if the delegate destroyed the cycle, reading `state_` would
    // touch freed memory.
    if (!self || state_ != State::askingPostponement) return;
    // A handler already called overrides a postponement. Setting the flag makes a handler the
    // delegate still keeps harmless from here on.
    if (!postponed || installRequested_) {
        *used = true;
        install();
        return;
    }
    // From here nothing in the cycle moves on by itself; it waits until the delegate calls the
    // handler.
    state_ = State::held;
}

void UpdateCycle::install() {
    state_ = State::installing;
    const auto& environment = updater_.environment();
    if (delegate()) delegate()->onUpdateWillInstall(updater_, *item_);
    updater_.windows().showInstalling();
    // Nothing is replaced here: the helper tries the new version from its staging folder
    // and swaps it in only once it has started, so a crash at any moment leaves a version
    // that started before.
    updater_.recordInstallation(item_->versionString());
    // The helper gets the real folder, not a link to it. `UpdateInstaller::makeStagingFolder`
    // resolves the path in the same way, so the old and new folders are named under one parent.
    const QString installPath = QFileInfo(environment.installPath).canonicalFilePath();
    if (auto why = UpdateInstaller::startRelaunchHelper(environment.relaunchHelperPath, environment.processId,
                                                        environment.programPath, installPath, stagingPath_,
                                                        environment.confirmationTimeout)) {
        // The version was recorded before the helper was started; as nothing will be installed,
        // that record is replaced by none.
        updater_.recordInstallation(std::nullopt);
        abort(SoftwareUpdateError::make(Code::installFailed,
                                        tr("The new version could not be started; the installed copy was kept."),
                                        QStringLiteral("relaunch helper: %1").arg(*why)));
        return;
    }
    // Must be set before `finish`, whose `removeFiles` would otherwise delete the folder the
    // helper is about to start from.
    keepStaging_ = true; // the helper's from now on
    finish(std::nullopt);
    // Comes last, so that the delegate and the listeners of `ended()` have heard the end of the
    // cycle before the app starts to quit.
    if (environment.quit) environment.quit();
}

// The way out for every end that has a reason, including noUpdate. A cancelled transfer and a
// declined offer call `finish` with no error instead, and so leave no log entry. Should the
// delegate end the cycle in its callback, the `finish` below does nothing.
void UpdateCycle::abort(const SoftwareUpdateError& error) {
    if (state_ == State::done) return;
    UpdateLog::write(error);
    if (delegate()) delegate()->onUpdateAborted(updater_, error);
    finish(error);
}

void UpdateCycle::finish(const std::optional<SoftwareUpdateError>& error) {
    if (state_ == State::done) return;
    // Set before the teardown, so that callbacks set off by the steps below find the cycle over
    // and return.
    state_ = State::done;
    staging_.reset(); // stops the worker; it removes what it unpacked
    if (transfer_) {
        // Without this, a transfer still waiting for its deletion could call `onFeed` or
        // `onDownloaded`, which both use `transfer_` unchecked.
        transfer_->disconnect(this);
        dispose(transfer_);
    }
    removeFiles();
    auto& windows = updater_.windows();
    // The progress windows go first, so that a result window opened below is not dismissed with
    // them.
    windows.dismiss();
    // A scheduled check shows no result window; its errors reach only the log and the delegate. In
    // a user's own check, putting off or cancelling needs no message, as the user has just chosen
    // it.
    if (kind_ == UpdateCheckKind::userInitiated && error) {
        if (error->code == Code::noUpdate) windows.showUpToDate();
        else if (error->code != Code::cancelledByUser && error->code != Code::deferredByUser) windows.showError(*error);
    }
    if (delegate()) delegate()->onUpdateCycleFinished(updater_, kind_, error);
    emit ended();
}

// Runs in `finish` and again in the destructor; resetting the file and clearing the path make the
// second run do nothing.
void UpdateCycle::removeFiles() {
    if (archive_) {
        archive_->close();
        archive_->remove();
        archive_.reset();
    }
    if (!stagingPath_.isEmpty() && !keepStaging_) {
        QDir(stagingPath_).removeRecursively();
        stagingPath_.clear();
    }
}

} // namespace quarno
