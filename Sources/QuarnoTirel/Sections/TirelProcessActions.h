#pragma once

// moc cannot read the standard library's concepts that the process records pull in.
#ifndef Q_MOC_RUN
#include "QuarnoTirelCore/Platform/ProcessControl.h"
#endif

#include <QObject>

#include <map>
#include <memory>
#include <optional>
#include <set>

namespace quarno {

// What one dashboard knows about ending processes: the platform's control, the
// descriptions of the processes its rows show (read once per process), and the
// processes that were asked to quit and still run once the grace period passed, whose
// rows then offer Force Quit. Main thread.
class TirelProcessActions : public QObject {
    Q_OBJECT
public:
    static constexpr int forceQuitDelayMs = 5000;

    explicit TirelProcessActions(std::shared_ptr<ProcessControl> control, QObject* parent = nullptr);

    ProcessControl& control() const { return *control_; }
    // Replaces the control (tests, screenshots); forgets what the old one told.
    void setControl(std::shared_ptr<ProcessControl> control);

    // Read on first use; absent when the process ended or could not be read.
    const std::optional<ProcessDescription>& description(ProcessIdentity process);
    void forget(ProcessIdentity process) { descriptions_.erase(process); }

    // A Quit went to the process: after the grace period its rows offer Force Quit.
    void quitSent(ProcessIdentity process);
    bool offersForceQuit(ProcessIdentity process) const { return offers_.count(process) != 0; }
    void setForceQuitDelay(int milliseconds) { delayMs_ = milliseconds; }

signals:
    void offersChanged();

private:
    std::shared_ptr<ProcessControl> control_;
    std::map<ProcessIdentity, std::optional<ProcessDescription>> descriptions_;
    std::set<ProcessIdentity> offers_;
    int delayMs_ = forceQuitDelayMs;
};

} // namespace quarno
