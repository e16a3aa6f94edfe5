/*
 * Decides when an update cycle may run and keeps the update settings. A successful start() opens
 * the gate; requests from the user and from the timer then both pass through runCycle, which
 * closes the gate and hands the work to one UpdateCycle. When that cycle reports its end, the gate
 * opens again. The settings store also carries the version being installed across the restart, so
 * the next start can tell whether it took.
 */
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdater.h"

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoPlatform/SoftwareUpdate/Ed25519.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateCycle.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateInstaller.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateLog.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateWindows.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace quarno {

namespace {

SoftwareUpdateError cannotStart(const QString& description) {
    return SoftwareUpdateError::make(SoftwareUpdateError::cannotStart, description);
}

// The download folder: ours alone (0700, a real folder, not a link), emptied of old downloads.
bool prepareCacheFolder(const QString& path) {
    if (path.isEmpty() || !QDir().mkpath(path)) return false;
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    // lstat looks at the link itself, so a link to a folder fails S_ISDIR. The owner is checked
    // before the chmod and before anything is deleted.
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return false;
    if (::chmod(native.constData(), 0700) != 0) return false;
    QDir folder(path);
    for (const QString& name : folder.entryList({QStringLiteral("update-*.archive")}, QDir::Files | QDir::Hidden))
        folder.remove(name);
    return true;
}

} // namespace

// network_ reads environment_.tls, which works because environment_ is declared earlier in the
// class and so is initialized first.
SoftwareUpdater::SoftwareUpdater(SoftwareUpdateEnvironment environment, UpdateWindows& windows,
                                 SoftwareUpdaterDelegate* delegate, QObject* parent)
    : QObject(parent), environment_(std::move(environment)), windows_(windows), delegate_(delegate),
      network_(HttpSession::Limits{}, environment_.tls) {
    // Single-shot, because the waits differ: reschedule sets the short first one, and each firing
    // then sets the regular interval, even if the check itself was turned away because a cycle was
    // running.
    schedule_.setSingleShot(true);
    connect(&schedule_, &QTimer::timeout, this, [this] {
        checkOnSchedule();
        schedule_.start(environment_.scheduledCheckInterval);
    });
}

// The cycle was given network_ and this object, so it must go before the members are destroyed.
SoftwareUpdater::~SoftwareUpdater() { delete cycle_.data(); }

// A failed start is logged and leaves started_ false, so it can be tried again.
std::optional<SoftwareUpdateError> SoftwareUpdater::start() {
    if (started_) return std::nullopt;
    auto error = startChecked();
    if (error) UpdateLog::write(*error);
    return error;
}

// No member is set until the last check that can fail has passed. The recorded version is also
// read only after that, since reading it erases it, and a failed start would otherwise lose the
// news of a failed update.
std::optional<SoftwareUpdateError> SoftwareUpdater::startChecked() {
    const auto configuration = UpdateConfiguration::of(environment_.bundle);
    if (!configuration) return cannotStart(tr("The update feed or its signing key is not configured."));
    if (!Ed25519::keyLoads(configuration->publicKey))
        return cannotStart(tr("The update signing key is not a valid Ed25519 key."));
    const auto version = environment_.bundle.string(BundleInfo::versionKey);
    const auto build = version ? BuildNumber::parse(*version) : std::nullopt;
    if (!build || !environment_.bundle.identifier())
        return cannotStart(tr("The app's version information is missing."));
    if (auto problem = UpdateInstaller::installLocationProblem(environment_.installPath)) return cannotStart(*problem);
    if (!prepareCacheFolder(environment_.cacheFolder))
        return cannotStart(tr("The folder for downloaded updates could not be made."));
    // A trial runs from its own staging folder, which must stay until the helper moves it.
    const bool failedUpdate = !environment_.confirmationPending && lastInstallationFailed(*build);
    if (!environment_.confirmationPending) UpdateInstaller::removeLeftovers(environment_.installPath);

    configuration_ = configuration;
    currentVersion_ = build;
    // Set before the two calls below: reschedule stops the timer unless started_ is true, and a
    // slot that answers the signal with a check would be turned away by runCycle.
    started_ = true;
    setCanCheck(true);
    reschedule();
    if (environment_.rolledBack || failedUpdate) {
        // Reported once the caller has finished starting, as if the last cycle ended so.
        QTimer::singleShot(0, this, [this, rolledBackByHelper = environment_.rolledBack] {
            const auto error = SoftwareUpdateError::make(
                SoftwareUpdateError::installFailed,
                tr("The new version did not start, so the previous version was put back."),
                rolledBackByHelper ? QStringLiteral("the new version failed its trial start")
                                   : QStringLiteral("the new version never confirmed its start"));
            UpdateLog::write(error, "rolled back");
            if (delegate_) delegate_->onUpdateAborted(*this, error);
            windows_.showError(error);
        });
    }
    return std::nullopt;
}

// Without a settings store nothing is kept, and lastInstallationFailed then answers false.
void SoftwareUpdater::recordInstallation(const std::optional<QString>& version) {
    if (!environment_.settings) return;
    if (version) environment_.settings->setValue(installingVersionKey, *version);
    else environment_.settings->remove(installingVersionKey);
}

// With "213" recorded and 212 running the update failed; with "2.0" recorded and 2 running it
// took. A recorded value that is not text or does not parse counts as failed.
bool SoftwareUpdater::lastInstallationFailed(const BuildNumber& running) {
    if (!environment_.settings) return false;
    const auto recorded = environment_.settings->stringValue(installingVersionKey);
    if (!environment_.settings->value(installingVersionKey).isValid()) return false;
    // Erased whatever the outcome, so one failed update is reported at one start and not at each
    // later one.
    recordInstallation(std::nullopt);
    const auto version = recorded ? BuildNumber::parse(*recorded) : std::nullopt;
    return !version || !(*version == running);
}

void SoftwareUpdater::checkForUpdates() { runCycle(UpdateCheckKind::userInitiated); }

void SoftwareUpdater::checkOnSchedule() { runCycle(UpdateCheckKind::scheduled); }

void SoftwareUpdater::runCycle(UpdateCheckKind kind) {
    if (!started_ || !canCheck_ || cycle_) return;
    setCanCheck(false);
    cycle_ = new UpdateCycle(*this, network_, *configuration_, *currentVersion_, kind);
    // Connected before begin(), so a cycle that ends inside that call is still cleaned up.
    connect(cycle_, &UpdateCycle::ended, this, &SoftwareUpdater::cycleEnded);
    cycle_->begin();
}

// This runs inside the cycle's own signal, so the cycle is deleted later, from the event loop.
// cycle_ is cleared before the gate opens, which lets a slot on canCheckForUpdatesChanged start
// the next cycle at once.
void SoftwareUpdater::cycleEnded() {
    if (cycle_) cycle_->deleteLater();
    cycle_ = nullptr;
    setCanCheck(true);
}

void SoftwareUpdater::setCanCheck(bool canCheck) {
    if (canCheck_ == canCheck) return;
    canCheck_ = canCheck;
    emit canCheckForUpdatesChanged(canCheck_);
}

void SoftwareUpdater::reschedule() {
    if (!started_ || !automaticChecks()) {
        schedule_.stop();
        return;
    }
    // A running timer is left alone, so calling this again does not push the next check back.
    if (!schedule_.isActive()) schedule_.start(environment_.firstScheduledCheck);
}

// Reading through value() lets a registered default decide until the user's choice is stored. A
// missing value, or one that is not a Boolean, reads as false.
bool SoftwareUpdater::flag(const QString& key) const {
    const QVariant value = environment_.settings ? environment_.settings->value(key) : memoryFlags_.value(key);
    return SettingsStore::readsAsBool(value).value_or(false);
}

void SoftwareUpdater::setFlag(const QString& key, bool on) {
    if (environment_.settings) environment_.settings->setValue(key, on);
    else memoryFlags_.insert(key, on);
}

bool SoftwareUpdater::automaticChecks() const { return flag(automaticChecksKey); }

// The flag is stored before the signal, so a slot that reads it back sees the new value. Before
// start(), reschedule leaves the timer stopped, and start() picks up the stored choice.
void SoftwareUpdater::setAutomaticChecks(bool on) {
    if (on == automaticChecks()) return;
    setFlag(automaticChecksKey, on);
    emit automaticChecksChanged(on);
    reschedule();
}

bool SoftwareUpdater::automaticDownloads() const { return flag(automaticDownloadsKey); }

void SoftwareUpdater::setAutomaticDownloads(bool on) {
    if (on == automaticDownloads()) return;
    setFlag(automaticDownloadsKey, on);
    emit automaticDownloadsChanged(on);
}

bool SoftwareUpdater::sendsSystemProfile() const { return flag(sendsSystemProfileKey); }

void SoftwareUpdater::setSendsSystemProfile(bool on) { setFlag(sendsSystemProfileKey, on); }

} // namespace quarno
