#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace quarno {

// A one-shot timer on the clock that keeps counting while the machine is suspended
// (CLOCK_BOOTTIME), so a wait that spans a suspend ends on time afterwards. Qt's own
// timers stop with the monotonic clock. Main thread only.
class BootClockTimer : public QObject {
    Q_OBJECT
public:
    explicit BootClockTimer(QObject* parent = nullptr);
    ~BootClockTimer() override;

    // Replaces a wait that is running; a wait of zero or less ends on the next turn.
    void start(double seconds, std::function<void()> done);
    void cancel();
    bool isActive() const { return static_cast<bool>(done_); }

private:
    void fired();

    int descriptor_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer fallback_;
    std::function<void()> done_;
};

} // namespace quarno
