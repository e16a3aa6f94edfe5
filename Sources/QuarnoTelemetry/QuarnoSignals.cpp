/*
 * Keeps the user's choices and passes events on to the client in call order. Public calls change
 * the local state at once, then chain a coroutine step that starts when the step before it has
 * finished. Since steps run later, each carries the values it was created with, and
 * preferenceRevision_ tells it whether the choices have changed since. Steps share ownership of
 * the client but watch this object through a QPointer, so they may outlive it.
 */
#include "QuarnoTelemetry/QuarnoSignals.h"

#include "QuarnoFoundation/Uuid.h"
#include "QuarnoPlatform/BundleInfo.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTelemetry/TelemetryPreferences.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QPointer>
#include <QPromise>

namespace quarno {

namespace {

// All parameters are taken by value to live in the coroutine frame. A step's lambda is itself a
// coroutine that reads its captures after suspending, so the function object must survive until it
// ends.
QCoro::Task<> runAfter(QFuture<void> previous, std::function<QCoro::Task<>()> step,
                       std::shared_ptr<QPromise<void>> done) {
    co_await previous;
    co_await step();
    done->finish();
}

} // namespace

// Members initialise in the header's order: context_ has to stand before client_ and
// telemetrySession_, which read it. The ready future gives the first chained step a finished
// predecessor.
QuarnoSignals::QuarnoSignals(const BundleInfo& bundle, SettingsStore& defaults, std::shared_ptr<NorbelClient> client,
                             const MachineFacts& machine, QObject* parent)
    : QObject(parent), enabled_(TelemetryPreferences::load(defaults).usage),
      locationEnabled_(TelemetryPreferences::load(defaults).city), configured_(configurationFor(bundle).has_value()),
      context_(contextFor(bundle, machine)),
      client_(client ? std::move(client) : std::make_shared<NorbelClient>(configurationFor(bundle), context_)),
      operations_(QtFuture::makeReadyFuture()), defaults_(defaults), telemetrySession_(defaults, context_.app),
      currentBuild_(bundle.string(BundleInfo::versionKey).value_or(QString())), osName_(machine.osName) {
    if (!enabled_ || !configured_) telemetrySession_.setEnabled(false);
    if (auto* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &QuarnoSignals::applicationWillTerminate);
}

QuarnoSignals::~QuarnoSignals() = default;

QuarnoSignals& QuarnoSignals::shared() {
    // Never deleted, so no destructor runs during static destruction; the session is finished on
    // aboutToQuit instead.
    static QuarnoSignals* instance = new QuarnoSignals(BundleInfo::main(), SettingsStore::standard());
    return *instance;
}

// Version "2.1" with build "57" gives the release "2.1+57"; with both missing it is "0+0".
AppSignalContext QuarnoSignals::contextFor(const BundleInfo& bundle, const MachineFacts& machine) {
    const QString identifier = bundle.identifier().value_or(QString());
    const QString zero = QStringLiteral("0");
    return AppSignalContext{
        identifier.isEmpty() ? QStringLiteral("quarno") : identifier,
        bundle.string(BundleInfo::shortVersionKey).value_or(zero) + u'+' +
            bundle.string(BundleInfo::versionKey).value_or(zero),
        machine.osVersion,
        machine.architecture,
        MachineFacts::memoryClass(machine.physicalMemory),
    };
}

// A missing setting becomes an empty string, which make refuses, so the service then counts as not
// configured.
std::optional<NorbelConfiguration> QuarnoSignals::configurationFor(const BundleInfo& bundle) {
    return NorbelConfiguration::make(bundle.string(BundleInfo::norbelEndpointKey).value_or(QString()),
                                     bundle.string(BundleInfo::norbelKeyKey).value_or(QString()));
}

void QuarnoSignals::start() {
    if (started_) return;
    started_ = true;
    // The result is held back so that app.opened is chained before app.uncleanexit.
    const bool previousRunUnfinished = telemetrySession_.start(enabled_ && configured_);
    track(QuarnoEvent::appOpened);
    if (previousRunUnfinished) track(QuarnoEvent::appUncleanExit);
    // Consumed even while statistics are off, so a stale marker never lingers.
    if (telemetrySession_.consumeUpdateInstallation(currentBuild_)) track(QuarnoEvent::updateInstalled);
}

// Identifier and location choice are read now, though the step may run later. Consent is restated
// before each event because the client drops events until it has an identifier.
void QuarnoSignals::track(QuarnoEvent event) {
    if (!enabled_ || !configured_) return;
    const qint64 revision = preferenceRevision_;
    const QString installationID = installation();
    const bool location = locationEnabled_;
    chain([self = QPointer(this), client = client_, revision, installationID, location, event]() -> QCoro::Task<> {
        // Asked again after each wait. An event tracked at revision 3 is given up once a
        // preference change makes it 4, even if statistics are still on.
        const auto current = [&] { return self && self->enabled_ && self->preferenceRevision_ == revision; };
        if (!current()) co_return;
        co_await client->setConsent(true, installationID, location);
        if (!current()) co_return;
        co_await client->event(event);
    });
}

void QuarnoSignals::setEnabled(bool enabled) {
    // Raised first, so that track steps still waiting under the old choice give up.
    const qint64 revision = ++preferenceRevision_;
    enabled_ = enabled;
    emit enabledChanged(enabled);
    defaults_.setValue(TelemetryPreferences::usageKey, enabled);
    std::optional<QString> installationID;
    if (enabled) {
        telemetrySession_.setEnabled(configured_);
        installationID = installation();
    } else {
        telemetrySession_.setEnabled(false);
        // Turning statistics on again therefore creates a new identifier.
        defaults_.remove(installationKey);
    }
    const bool location = locationEnabled_;
    chain([self = QPointer(this), client = client_, revision, enabled, installationID, location]() -> QCoro::Task<> {
        // A withdrawal skips the revision check and reaches the client even if this object is
        // gone. A newer choice is chained behind it and takes effect afterwards.
        if (!enabled) {
            co_await client->setConsent(false, std::nullopt, false);
            co_return;
        }
        const auto current = [&] { return self && self->preferenceRevision_ == revision; };
        if (!current()) co_return;
        co_await client->setConsent(true, installationID, location);
        if (!current()) co_return;
        // When statistics were off at start, its own app.opened was never sent.
        co_await client->event(QuarnoEvent::appOpened);
    });
}

void QuarnoSignals::setLocationEnabled(bool enabled) {
    const qint64 revision = ++preferenceRevision_;
    locationEnabled_ = enabled;
    emit locationEnabledChanged(enabled);
    defaults_.setValue(TelemetryPreferences::cityKey, enabled);
    const bool usage = enabled_;
    // With usage off, installation() must not be called, as it would create and store an
    // identifier.
    const std::optional<QString> installationID = usage ? std::optional(installation()) : std::nullopt;
    // Withdrawing first drops what was queued under the old choice.
    chain([self = QPointer(this), client = client_, revision, usage, installationID, enabled]() -> QCoro::Task<> {
        co_await client->setConsent(false, std::nullopt, false);
        // Stopping here leaves consent withdrawn until the newer change's own step, already
        // chained, settles it.
        if (!self || self->preferenceRevision_ != revision) co_return;
        co_await client->setConsent(usage, installationID, enabled);
    });
}

QString QuarnoSignals::reviewedMetadata() const {
    return QStringList{
        QStringLiteral("App: ") + context_.app,
        QStringLiteral("Release: ") + context_.release,
        osName_ + QStringLiteral(": ") + context_.os,
        QStringLiteral("Architecture: ") + context_.architecture,
        QStringLiteral("Memory class: ") + context_.memoryClass,
    }
        .join(u'\n');
}

void QuarnoSignals::showSupport(bool bug) {
    setFeedbackIsBug(bug);
    // Without a presenter only the report type changes.
    if (supportPresenter_) supportPresenter_(bug);
}

void QuarnoSignals::setFeedbackIsBug(bool bug) {
    // An unchanged value emits nothing, so a bound picker can write it back without a loop.
    if (feedbackIsBug_ == bug) return;
    feedbackIsBug_ = bug;
    emit feedbackIsBugChanged(bug);
}

void QuarnoSignals::setSupportPresenter(std::function<void(bool)> presenter) {
    supportPresenter_ = std::move(presenter);
}

QFuture<bool> QuarnoSignals::feedback(const QString& message, bool bug) { return client_->feedback(message, bug); }

QString QuarnoSignals::installation() {
    const std::optional<QString> stored = defaults_.stringValue(installationKey);
    // Stored text that isn't a UUID is treated as absent and overwritten.
    if (stored && Uuid::parse(stored->toStdString())) return *stored;
    QString fresh = QString::fromStdString(Uuid::random().text());
    defaults_.setValue(installationKey, fresh);
    return fresh;
}

void QuarnoSignals::chain(std::function<QCoro::Task<>()> step) {
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    // The new tail is in place before runAfter starts, because with a finished predecessor the
    // step begins at once, and a chain call made from inside it must queue behind it.
    QFuture<void> previous = std::exchange(operations_, done->future());
    runAfter(std::move(previous), std::move(step), std::move(done));
}

void QuarnoSignals::applicationWillTerminate() { telemetrySession_.finish(); }

} // namespace quarno
