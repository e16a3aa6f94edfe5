#pragma once

#include "QuarnoTirelCore/HotCornerDwell.h"
#include "QuarnoTirelCore/TirelCorner.h"
#include "QuarnoTirelCore/TirelCornerModifier.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace quarno {

class Clock;
class DesktopCornerSettings;
class ScreenEdgeReservation;
class SettingsStore;
class SystemEvents;
class TirelPointer;

// Opens the overlay when the pointer rests in the chosen screen corner with the chosen
// modifier held. Polls ten times a second while the feature is on or a test runs; never
// writes the desktop's own corner settings, only reads them to refuse a corner the
// desktop also acts on. Main thread only.
class TirelHotCorners : public QObject {
    Q_OBJECT
public:
    static constexpr double pollInterval = 0.1;
    static constexpr double cornerRadius = 5;
    static constexpr double testDuration = 20;

    static inline const QString enabledKey = QStringLiteral("tirelCornerEnabled");
    static inline const QString cornerKey = QStringLiteral("tirelCorner");
    static inline const QString modifierKey = QStringLiteral("tirelCornerModifier");
    static inline const QString delayKey = QStringLiteral("tirelCornerDelay");

    static QString expiredText() { return tr("Test expired. Try again when ready."); }
    static QString pausedText() { return tr("Activation paused: the desktop uses this corner."); }
    static QString successText() { return tr("Success — Tirel opened. Test complete."); }
    static QString resolveFirstText() { return tr("Resolve the conflict before testing."); }
    static QString sessionUnknownText() {
        return tr("Activation paused: the screen-lock state cannot be read on this system.");
    }
    static QString unavailableText() {
        return tr(
            "Screen corners are not available on this session: Wayland does not let apps follow the "
            "pointer over other windows.");
    }
    // The titles the corner rule's types carry, in the user's language.
    static QString cornerTitle(TirelCorner corner);
    static QString modifierTitle(TirelCornerModifier modifier);

    // Everything passed in must outlive the controller; `clock` gives its uptime.
    TirelHotCorners(SettingsStore& settings, DesktopCornerSettings& desktop, SystemEvents& system,
                    TirelPointer& pointer, const Clock& clock, QObject* parent = nullptr);
    ~TirelHotCorners() override;

    // Where the pointer cannot be followed, the desktop may watch the corner instead:
    // then each push into it counts as a finished wait (held modifiers cannot be read).
    void setScreenEdges(ScreenEdgeReservation* edges);

    std::function<void()> onActivate;

    const std::optional<QString>& conflict() const { return conflict_; }
    std::optional<TirelCornerModifier> suggestedModifier() const { return suggestedModifier_; }
    const QString& status() const { return status_; }
    bool testing() const { return testing_; }
    bool isPolling() const { return timer_.isActive(); }
    bool suspended() const { return suspended_; }
    // Whether corners can work on this session at all.
    bool available() const;
    // The desktop watches the corner for the app (KWin on Wayland): its own delay
    // applies and held keys are not checked.
    bool watchedByDesktop() const { return usesEdges(); }

    // The settings as the controller reads them, each time they are needed.
    bool enabled() const;
    TirelCorner corner() const;
    TirelCornerModifier modifier() const;
    double delay() const;
    // The configuration key: "<enabled>-<corner>-<modifier>-<delay>".
    QString configurationKey() const;
    // The wait a stored delay gives: 0.4 when not above 0, else clamped to 0.2…2.0.
    static double effectiveDelay(std::optional<double> stored);

    void start();
    void stop();
    // Re-reads the desktop's corner settings.
    void refresh();
    void test();
    void cancelTest();
    // One poll; the timer calls it.
    void tick();

signals:
    void changed();

private:
    void configure();
    void updateTimer();
    void endTest();
    void suspend();
    void resume();
    void setStatus(const QString& status);
    bool sessionAllowsFiring();
    void fire();
    void edgePushed();
    bool usesEdges() const;

    SettingsStore& settings_;
    DesktopCornerSettings& desktop_;
    SystemEvents& system_;
    TirelPointer& pointer_;
    const Clock& clock_;
    ScreenEdgeReservation* edges_ = nullptr;

    std::optional<QString> conflict_;
    std::optional<TirelCornerModifier> suggestedModifier_;
    QString status_;
    bool testing_ = false;
    QTimer timer_;
    std::vector<QMetaObject::Connection> observers_;
    HotCornerDwell dwell_;
    std::optional<double> testUntil_;
    std::optional<QString> activeScreen_;
    QString configuration_;
    bool suspended_ = false;
};

} // namespace quarno
