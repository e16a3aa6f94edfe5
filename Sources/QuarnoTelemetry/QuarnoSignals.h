#pragma once

#include "QuarnoTelemetry/AppSignalContext.h"
#include "QuarnoTelemetry/MachineFacts.h"
#include "QuarnoTelemetry/NorbelClient.h"
#include "QuarnoTelemetry/QuarnoEvent.h"
#include "QuarnoTelemetry/TelemetrySession.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quarno {

class BundleInfo;
class SettingsStore;

// The one object through which the app deals with usage statistics and feedback: the
// stored choices, the installation identifier, the session markers and the usage
// client, whose consent and event calls it issues strictly in order. Main thread only.
class QuarnoSignals : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(bool locationEnabled READ locationEnabled NOTIFY locationEnabledChanged)
    Q_PROPERTY(bool feedbackIsBug READ feedbackIsBug NOTIFY feedbackIsBugChanged)
public:
    static inline const QString installationKey = QStringLiteral("quarno.installation.v1");

    // Without a client one is made from the bundle's usage-service settings.
    QuarnoSignals(const BundleInfo& bundle, SettingsStore& defaults, std::shared_ptr<NorbelClient> client = nullptr,
                  const MachineFacts& machine = MachineFacts::current(), QObject* parent = nullptr);
    ~QuarnoSignals() override;

    // The process-wide instance over the program's bundle and settings store.
    static QuarnoSignals& shared();

    // The description of app and machine that a bundle and a machine give.
    static AppSignalContext contextFor(const BundleInfo& bundle, const MachineFacts& machine);
    static std::optional<NorbelConfiguration> configurationFor(const BundleInfo& bundle);

    // Once: session marker, then "app.opened", "app.uncleanexit" and "update.installed"
    // as they apply.
    void start();
    // Reports one event while statistics are on and the service is configured.
    void track(QuarnoEvent event);
    void setEnabled(bool enabled);
    void setLocationEnabled(bool enabled);

    bool enabled() const { return enabled_; }
    bool locationEnabled() const { return locationEnabled_; }
    bool feedbackIsBug() const { return feedbackIsBug_; }
    bool configured() const { return configured_; }
    const AppSignalContext& context() const { return context_; }
    const QString& currentBuild() const { return currentBuild_; }
    TelemetrySession& telemetrySession() { return telemetrySession_; }

    // The app details the feedback window shows and copies.
    QString reviewedMetadata() const;

    // Selects the report type and asks the feedback window (installed by the views) to
    // come forward.
    void showSupport(bool bug);
    // The report type as the feedback window's picker sets it.
    void setFeedbackIsBug(bool bug);
    void setSupportPresenter(std::function<void(bool bug)> presenter);

    QFuture<bool> feedback(const QString& message, bool bug);

    void recordUpdateInstallation(const QString& version) { telemetrySession_.recordUpdateInstallation(version); }
    void clearUpdateInstallation() { telemetrySession_.clearUpdateInstallation(); }

    // Completes when every consent and event call issued so far has reached the client.
    QFuture<void> operations() const { return operations_; }

signals:
    void enabledChanged(bool enabled);
    void locationEnabledChanged(bool enabled);
    void feedbackIsBugChanged(bool bug);

private:
    QString installation();
    // Runs `step` on the main thread once every earlier step has finished.
    void chain(std::function<QCoro::Task<>()> step);
    void applicationWillTerminate();

    bool enabled_;
    bool locationEnabled_;
    bool feedbackIsBug_ = false;
    const bool configured_;
    const AppSignalContext context_;
    const std::shared_ptr<NorbelClient> client_;
    bool started_ = false;
    qint64 preferenceRevision_ = 0;
    QFuture<void> operations_;
    SettingsStore& defaults_;
    TelemetrySession telemetrySession_;
    const QString currentBuild_;
    const QString osName_;
    std::function<void(bool)> supportPresenter_;
};

} // namespace quarno
