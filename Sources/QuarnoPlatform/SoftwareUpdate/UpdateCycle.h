/*
 * Declares the object that carries a single update run from `begin` to `ended()`. The private
 * steps call each other in the order of the states, and their results arrive through signals and
 * window callbacks. An instance serves one run: once `state_` is done, nothing sets it back.
 */
#pragma once

#include "QuarnoPlatform/SoftwareUpdate/BuildNumber.h"
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdateError.h"
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdaterDelegate.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateConfiguration.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateItem.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateTransfer.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateWindows.h"

#include <QFile>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace quarno {

class SoftwareUpdater;
class UpdateStaging;

// One run from the feed request to the installation or the reason it stopped. Every path
// ends in exactly one `ended()`, after the delegate heard the end of the cycle.
class UpdateCycle : public QObject {
    Q_OBJECT
public:
    UpdateCycle(SoftwareUpdater& updater, HttpSession& network, UpdateConfiguration configuration,
                BuildNumber currentVersion, UpdateCheckKind kind);
    ~UpdateCycle() override;

    void begin();

signals:
    void ended();

private:
    // Normally passed through from top to bottom. A scheduled run with automatic downloads leaves
    // out offering, held occurs only when the delegate postpones, and done can follow any step
    // once begun.
    enum class State {
        idle,
        fetching,
        offering,
        downloading,
        staging,
        readyPrompt,
        askingPostponement,
        held,
        installing,
        done
    };

    void onFeed(UpdateTransfer::Outcome outcome, const QString& description);
    void offer();
    void download();
    void onDownloaded(UpdateTransfer::Outcome outcome, const QString& description);
    void stage();
    std::optional<SoftwareUpdateError> checkStaged() const;
    void askToInstall();
    void postponeOrInstall();
    void install();
    void abort(const SoftwareUpdateError& error);
    void finish(const std::optional<SoftwareUpdateError>& error);
    void removeFiles();
    SoftwareUpdaterDelegate* delegate() const;

    SoftwareUpdater& updater_;
    HttpSession& network_;
    UpdateConfiguration configuration_;
    BuildNumber currentVersion_;
    UpdateCheckKind kind_;
    State state_ = State::idle;
    // Set by `onFeed` before the delegate or `offer` runs; the later steps dereference it without
    // a test.
    std::optional<UpdateItem> item_;
    std::unique_ptr<UpdateTransfer> transfer_;
    std::unique_ptr<QFile> archive_;
    std::unique_ptr<UpdateStaging> staging_;
    // Empty until the worker reports its unpacked folder.
    QString stagingPath_;
    bool keepStaging_ = false;
    // Notes a handler call that came while the delegate was still being asked.
    bool installRequested_ = false;
};

} // namespace quarno
