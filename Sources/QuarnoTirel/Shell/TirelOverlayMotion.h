#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace quarno {

class Clock;

// The overlay's slide and fade: ease-out cubic when it enters, smoothstep when it
// leaves, stepped at 60 Hz against the monotonic clock. Main thread only.
class TirelOverlayMotion : public QObject {
    Q_OBJECT
public:
    static constexpr double enterDuration = 0.3;
    static constexpr double leaveDuration = 0.22;

    explicit TirelOverlayMotion(const Clock& clock, QObject* parent = nullptr);
    ~TirelOverlayMotion() override;

    // Moves `panel` from its current frame and opacity to the target over `duration`
    // seconds; `completion` runs once the target is reached (never after `cancel`).
    void run(QWidget* panel, const QRect& targetFrame, double targetAlpha, double duration, bool entering,
             std::function<void()> completion = {});
    // One frame of the running motion; the timer calls it.
    void step();
    // Stops the timer and forgets the panel and the completion without running it.
    void cancel();
    bool isRunning() const { return timer_.isActive(); }

    // The eased progress for a linear progress in 0…1.
    static double eased(double progress, bool entering);

private:
    const Clock& clock_;
    QTimer timer_;
    QPointer<QWidget> panel_;
    QRect startFrame_;
    QRect targetFrame_;
    double startAlpha_ = 1;
    double targetAlpha_ = 1;
    double started_ = 0;
    double duration_ = 0;
    bool entering_ = true;
    std::function<void()> completion_;
};

} // namespace quarno
