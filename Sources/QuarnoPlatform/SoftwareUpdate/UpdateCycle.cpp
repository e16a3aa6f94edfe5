#include "QuarnoPlatform/SoftwareUpdate/UpdateCycle.h"

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoPlatform/SoftwareUpdate/Ed25519.h"
#include "QuarnoPlatform/SoftwareUpdate/MappedFile.h"
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdater.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateArchive.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateFeed.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateInstaller.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <sys/stat.h>
#include <algorithm>

namespace quarno {

namespace {

using Code = SoftwareUpdateError::Code;

// Transfers end inside their own signal; they are deleted on the next turn.
void dispose(std::unique_ptr<UpdateTransfer>& transfer) {
    if (transfer) transfer.release()->deleteLater();
}

bool isRegularFile(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// The path of `path` inside `newRoot` when it lies inside `root`, else `path` itself.
QString rebased(const QString& path, const QString& root, const QString& newRoot) {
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
    transfer_ = std::make_unique<UpdateTransfer>(network_, configuration_.feedUrl, options);
    connect(transfer_.get(), &UpdateTransfer::finished, this, &UpdateCycle::onFeed);
    transfer_->start();
}

void UpdateCycle::onFeed(UpdateTransfer::Outcome outcome, const QString& description) {
    const QByteArray body = transfer_->body();
    dispose(transfer_);
    if (outcome == UpdateTransfer::Outcome::failed) {
        abort(SoftwareUpdateError::make(Code::feedUnreachable,
                                        QStringLiteral("The update feed could not be reached: %1").arg(description)));
        return;
    }
    const auto items = outcome == UpdateTransfer::Outcome::completed
                           ? UpdateFeed::parse(body, updater_.environment().maximumDownload)
                           : std::nullopt;
    if (!items) {
        abort(SoftwareUpdateError::make(Code::feedInvalid, QStringLiteral("The update feed could not be read.")));
        return;
    }
    std::optional<QString> skipped;
    if (kind_ == UpdateCheckKind::scheduled && updater_.environment().settings)
        skipped = updater_.environment().settings->stringValue(SoftwareUpdater::skippedVersionKey);
    item_ = UpdateFeed::newest(*items, currentVersion_, skipped);
    if (!item_) {
        abort(SoftwareUpdateError::make(Code::noUpdate, QStringLiteral("You're up to date.")));
        return;
    }
    if (delegate()) delegate()->onUpdateFound(updater_, *item_);
    if (state_ == State::done) return;
    offer();
}

void UpdateCycle::offer() {
    if (kind_ == UpdateCheckKind::scheduled && updater_.automaticDownloads()) {
        download();
        return;
    }
    state_ = State::offering;
    QPointer<UpdateCycle> self(this);
    updater_.windows().showUpdateFound(*item_, currentVersion_.text(), [self](UpdateWindows::FoundChoice choice) {
        if (!self || self->state_ != State::offering) return;
        switch (choice) {
        case UpdateWindows::FoundChoice::install:
            self->download();
            break;
        case UpdateWindows::FoundChoice::skip:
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
    archive_ = std::make_unique<QFile>(environment.cacheFolder + QStringLiteral("/update-") +
                                       QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".archive"));
    if (!archive_->open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        abort(SoftwareUpdateError::make(Code::downloadFailed,
                                        QStringLiteral("Could not save the update: %1").arg(archive_->errorString())));
        return;
    }
    UpdateTransfer::Options options;
    options.maximumBytes = item_->length;
    options.idleTimeout = environment.idleTimeout;
    options.totalTimeout =
        environment.downloadGrace +
        std::chrono::milliseconds(item_->length * 1000 / std::max<qint64>(environment.slowestDownloadRate, 1));
    transfer_ = std::make_unique<UpdateTransfer>(network_, item_->url, options, archive_.get());
    connect(transfer_.get(), &UpdateTransfer::finished, this, &UpdateCycle::onDownloaded);
    const bool shown = kind_ == UpdateCheckKind::userInitiated || !updater_.automaticDownloads();
    if (shown) {
        const qint64 total = item_->length;
        connect(transfer_.get(), &UpdateTransfer::progress, this,
                [this, total](qint64 received) { updater_.windows().showDownloadProgress(received, total); });
        QPointer<UpdateCycle> self(this);
        updater_.windows().showDownloadStarted(*item_, [self] {
            if (self && self->state_ == State::downloading && self->transfer_) self->transfer_->cancel();
        });
    }
    transfer_->start();
}

void UpdateCycle::onDownloaded(UpdateTransfer::Outcome outcome, const QString& description) {
    const qint64 received = transfer_->received();
    dispose(transfer_);
    archive_->close();
    switch (outcome) {
    case UpdateTransfer::Outcome::cancelled:
        finish(std::nullopt);
        return;
    case UpdateTransfer::Outcome::failed:
        abort(SoftwareUpdateError::make(Code::downloadFailed,
                                        QStringLiteral("The update could not be downloaded: %1").arg(description)));
        return;
    case UpdateTransfer::Outcome::tooLong:
        abort(
            SoftwareUpdateError::make(Code::sizeMismatch, QStringLiteral("The update is larger than the feed says.")));
        return;
    case UpdateTransfer::Outcome::completed:
        break;
    }
    if (received != item_->length) {
        abort(
            SoftwareUpdateError::make(Code::sizeMismatch, QStringLiteral("The update is smaller than the feed says.")));
        return;
    }
    state_ = State::staging;
    if (auto error = verifyAndStage()) {
        abort(*error);
        return;
    }
    askToInstall();
}

std::optional<SoftwareUpdateError> UpdateCycle::verifyAndStage() {
    const auto& environment = updater_.environment();
    {
        // One mapping serves both the check and the unpacking: the bytes cannot change between.
        auto mapped = MappedFile::open(archive_->fileName());
        if (!mapped || !Ed25519::verify(mapped->data(), mapped->size(), item_->signature, configuration_.publicKey)) {
            mapped.reset();
            removeFiles();
            return SoftwareUpdateError::make(Code::signatureInvalid,
                                             QStringLiteral("The update's signature is not valid."));
        }
        if (delegate()) delegate()->onUpdateDownloaded(updater_, *item_);
        if (state_ == State::done) return std::nullopt;

        auto staging = UpdateInstaller::makeStagingFolder(environment.installPath);
        if (!staging)
            return SoftwareUpdateError::make(Code::stagedBundleInvalid,
                                             QStringLiteral("Could not prepare the update's folder."));
        stagingPath_ = *staging;
        if (auto why = UpdateArchive::extract(mapped->data(), mapped->size(), stagingPath_))
            return SoftwareUpdateError::make(Code::stagedBundleInvalid, *why);
    }
    const QString info = stagingPath_ + QStringLiteral("/Info.json");
    const BundleInfo staged = BundleInfo::load(stagingPath_);
    if (!isRegularFile(info) || staged.identifier() != environment.bundle.identifier() ||
        staged.string(BundleInfo::versionKey) != item_->versionString())
        return SoftwareUpdateError::make(Code::stagedBundleInvalid,
                                         QStringLiteral("The update is not the version the feed offers."));
    const QString program = rebased(environment.programPath, environment.installPath, stagingPath_);
    if (program == environment.programPath || !isRegularFile(program) || !QFileInfo(program).isExecutable())
        return SoftwareUpdateError::make(Code::stagedBundleInvalid,
                                         QStringLiteral("The update does not contain the app."));
    if (const QStringList foreign = UpdateInstaller::foreignEntries(environment.installPath, stagingPath_);
        !foreign.isEmpty())
        return SoftwareUpdateError::make(
            Code::installFailed, QStringLiteral("The app's folder holds files that are not part of the app (%1); "
                                                "install the app in a folder of its own to update it.")
                                     .arg(foreign.mid(0, 3).join(QStringLiteral(", "))));
    return std::nullopt;
}

void UpdateCycle::askToInstall() {
    if (state_ == State::done) return;
    state_ = State::readyPrompt;
    QPointer<UpdateCycle> self(this);
    updater_.windows().showReadyToInstall(*item_, [self](UpdateWindows::ReadyChoice choice) {
        if (!self || self->state_ != State::readyPrompt) return;
        switch (choice) {
        case UpdateWindows::ReadyChoice::installAndRelaunch:
            self->postponeOrInstall();
            break;
        case UpdateWindows::ReadyChoice::later:
            self->abort(
                SoftwareUpdateError::make(Code::deferredByUser, QStringLiteral("The update was put off until later.")));
            break;
        case UpdateWindows::ReadyChoice::dismissed:
            self->abort(SoftwareUpdateError::make(Code::cancelledByUser, QStringLiteral("The update was cancelled.")));
            break;
        }
    });
}

void UpdateCycle::postponeOrInstall() {
    state_ = State::askingPostponement;
    auto used = std::make_shared<bool>(false);
    QPointer<UpdateCycle> self(this);
    auto handler = [self, used] {
        if (*used || !self) return;
        *used = true;
        if (self->state_ == State::held) self->install();
        else if (self->state_ == State::askingPostponement) self->installRequested_ = true;
    };
    const bool postponed = delegate() && delegate()->shouldPostponeRelaunch(updater_, *item_, handler);
    if (!self || state_ != State::askingPostponement) return;
    if (!postponed || installRequested_) {
        *used = true;
        install();
        return;
    }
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
    const QString installPath = QFileInfo(environment.installPath).canonicalFilePath();
    if (auto why = UpdateInstaller::startRelaunchHelper(environment.relaunchHelperPath, environment.processId,
                                                        environment.programPath, installPath, stagingPath_,
                                                        environment.confirmationTimeout)) {
        updater_.recordInstallation(std::nullopt);
        abort(SoftwareUpdateError::make(
            Code::installFailed, QStringLiteral("The new version could not be started; the installed copy was kept.")));
        return;
    }
    keepStaging_ = true; // the helper's from now on
    finish(std::nullopt);
    if (environment.quit) environment.quit();
}

void UpdateCycle::abort(const SoftwareUpdateError& error) {
    if (state_ == State::done) return;
    if (delegate()) delegate()->onUpdateAborted(updater_, error);
    finish(error);
}

void UpdateCycle::finish(const std::optional<SoftwareUpdateError>& error) {
    if (state_ == State::done) return;
    state_ = State::done;
    if (transfer_) {
        transfer_->disconnect(this);
        dispose(transfer_);
    }
    removeFiles();
    auto& windows = updater_.windows();
    windows.dismiss();
    if (kind_ == UpdateCheckKind::userInitiated && error) {
        if (error->code == Code::noUpdate) windows.showUpToDate();
        else if (error->code != Code::cancelledByUser && error->code != Code::deferredByUser) windows.showError(*error);
    }
    if (delegate()) delegate()->onUpdateCycleFinished(updater_, kind_, error);
    emit ended();
}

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
