/*
 * Opens the overlay when the pointer rests in a chosen screen corner with the right key held.
 * Where the pointer can be followed globally, a timer polls it and a dwell rule decides when to
 * fire; elsewhere a screen-edge reservation reports the push instead. Both ways meet in fire(),
 * which checks the desktop's own corner action once more before activating. Settings, sleep and
 * session changes arrive as queued calls after start(), and a timed test can run the same path
 * while the feature is off.
 */
#include "QuarnoTirel/Shell/TirelHotCorners.h"

#include "QuarnoFoundation/Clock.h"
#include "QuarnoPlatform/DesktopCornerSettings.h"
#include "QuarnoPlatform/ScreenEdgeReservation.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoPlatform/SystemEvents.h"
#include "QuarnoTirel/Shell/TirelPointer.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirelCore/HotCornerPolicy.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <charconv>

namespace quarno {

namespace {

QString text(std::string_view view) { return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size())); }

// The shortest decimal form that reads back exactly.
QString shortest(double value) {
    // The shortest form of a double needs at most 24 characters, so the buffer cannot run out.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

// Qt's y-down global coordinates as the corner rule's y-up ones: the flip keeps the top
// of the screen at its maximum y.
ScreenRect flipped(const QRect& frame) {
    // A 1920 by 1080 screen at the origin gets y = -1080 and height 1080, so its top lies at 0;
    // one directly below it spans -2160 to -1080. tick() negates the pointer's y to match.
    return ScreenRect{double(frame.x()), -double(frame.y() + frame.height()), double(frame.width()),
                      double(frame.height())};
}

} // namespace

TirelHotCorners::TirelHotCorners(SettingsStore& settings, DesktopCornerSettings& desktop, SystemEvents& system,
                                 TirelPointer& pointer, const Clock& clock, QObject* parent)
    : QObject(parent), settings_(settings), desktop_(desktop), system_(system), pointer_(pointer), clock_(clock) {
    timer_.setInterval(static_cast<int>(pollInterval * 1000));
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &TirelHotCorners::tick);
    // The desktop's settings arrive in the background; a new answer re-checks the corner.
    QPointer<TirelHotCorners> self(this);
    desktop_.onChange = [self] {
        if (self) self->refresh();
    };
}

TirelHotCorners::~TirelHotCorners() {
    // The desktop settings object is not owned here and may answer later, so the callback is taken
    // back.
    desktop_.onChange = nullptr;
    stop();
}

bool TirelHotCorners::enabled() const { return settings_.boolValue(enabledKey).value_or(false); }

// A missing setting and an unrecognised one both end at the top right corner.
TirelCorner TirelHotCorners::corner() const {
    const QString raw = settings_.stringValue(cornerKey).value_or(QStringLiteral("tr"));
    return fromRaw<TirelCorner>(raw.toStdString()).value_or(TirelCorner::topRight);
}

TirelCornerModifier TirelHotCorners::modifier() const {
    const QString raw = settings_.stringValue(modifierKey).value_or(QStringLiteral("option"));
    return fromRaw<TirelCornerModifier>(raw.toStdString()).value_or(TirelCornerModifier::option);
}

// The titles are the literals marked for translation in the rule's tables, so they end in a NUL.
QString TirelHotCorners::cornerTitle(TirelCorner corner) {
    return QCoreApplication::translate("TirelCorner", title(corner).data());
}

QString TirelHotCorners::modifierTitle(TirelCornerModifier modifier) {
    return QCoreApplication::translate("TirelCornerModifier", title(modifier).data());
}

double TirelHotCorners::effectiveDelay(std::optional<double> stored) {
    const double value = stored.value_or(0);
    // Written as a negation so that NaN also takes the default, along with zero, negative and
    // missing values. Above zero the value is clamped: 0.1 becomes 0.2 and 5 becomes 2.0.
    if (!(value > 0)) return 0.4;
    return std::clamp(value, 0.2, 2.0);
}

double TirelHotCorners::delay() const { return effectiveDelay(settings_.numberValue(delayKey)); }

// Joins the four settings into one string, such as true-tr-option-0.4, which configure() compares
// to see whether any of them changed.
QString TirelHotCorners::configurationKey() const {
    return QStringLiteral("%1-%2-%3-%4")
        .arg(enabled() ? QStringLiteral("true") : QStringLiteral("false"), text(rawValue(corner())),
             text(rawValue(modifier())), shortest(delay()));
}

void TirelHotCorners::start() {
    if (!observers_.empty()) return;
    QPointer<TirelHotCorners> self(this);
    // Wraps a method so that it runs from the event loop, after the emitter has finished notifying
    // its other listeners. The guarded pointer covers destruction before the call comes round.
    auto later = [self](void (TirelHotCorners::*work)()) {
        return [self, work] {
            QMetaObject::invokeMethod(
                self,
                [self, work] {
                    if (self) (self.data()->*work)();
                },
                Qt::QueuedConnection);
        };
    };
    observers_.push_back(connect(&settings_, &SettingsStore::changed, this, later(&TirelHotCorners::configure)));
    observers_.push_back(connect(&system_, &SystemEvents::willSleep, this, later(&TirelHotCorners::suspend)));
    observers_.push_back(connect(&system_, &SystemEvents::sessionResigned, this, later(&TirelHotCorners::suspend)));
    observers_.push_back(connect(&system_, &SystemEvents::didWake, this, later(&TirelHotCorners::resume)));
    observers_.push_back(connect(&system_, &SystemEvents::sessionBecameActive, this, later(&TirelHotCorners::resume)));
    // Has to follow the connections: updateTimer() takes a filled observers_ as the sign of having
    // been started and reserves no screen edge without it.
    configure();
}

void TirelHotCorners::stop() {
    timer_.stop();
    if (edges_) edges_->release();
    for (const auto& observer : observers_) disconnect(observer);
    observers_.clear();
    testing_ = false;
    testUntil_.reset();
    dwell_.reset();
    emit changed();
}

void TirelHotCorners::setScreenEdges(ScreenEdgeReservation* edges) {
    if (edges_) disconnect(edges_, nullptr, this, nullptr);
    edges_ = edges;
    if (edges_) connect(edges_, &ScreenEdgeReservation::activated, this, &TirelHotCorners::edgePushed);
    updateTimer();
}

// The reservation is only a substitute; where the pointer can be followed, polling is used even if
// edges are present.
bool TirelHotCorners::usesEdges() const { return edges_ && !pointer_.followsGlobally(); }

bool TirelHotCorners::available() const { return pointer_.followsGlobally() || edges_; }

void TirelHotCorners::configure() {
    const QString key = configurationKey();
    // The store reports every setting, so an unrelated change must not end a running test or
    // restart the dwell. Only a new combination of the four corner settings does.
    if (key != configuration_) {
        configuration_ = key;
        dwell_.reset();
        testing_ = false;
        testUntil_.reset();
        status_.clear();
    }
    if (!available()) status_ = unavailableText();
    refresh();
    updateTimer();
}

void TirelHotCorners::refresh() {
    suggestedModifier_.reset();
    const auto reading = desktop_.read(text(rawValue(corner())));
    const std::uint64_t requested = mask(modifier());
    auto verdict = [&](std::uint64_t mask) -> std::optional<std::string> {
        if (!reading) return HotCornerPolicy::conflict(std::nullopt, std::nullopt, mask);
        return HotCornerPolicy::conflict(reading->action, reading->modifiers, mask);
    };
    const auto found = verdict(requested);
    conflict_ =
        found ? std::optional<QString>(QCoreApplication::translate("HotCornerPolicy", found->c_str())) : std::nullopt;
    // Without a reading there is nothing to compare other modifiers against, so none is suggested.
    // Otherwise the first candidate in this order that the policy accepts is taken; the requested
    // one has just failed and cannot come back.
    if (conflict_ && reading) {
        for (TirelCornerModifier candidate : {TirelCornerModifier::option, TirelCornerModifier::control,
                                              TirelCornerModifier::command, TirelCornerModifier::shift}) {
            if (!verdict(mask(candidate))) {
                suggestedModifier_ = candidate;
                break;
            }
        }
    }
    emit changed();
}

// The timer also runs when edges are used, because tick() ends an expired test and keeps the
// session status current. The edge is reserved again on each call, which moves it when the corner
// setting changes.
void TirelHotCorners::updateTimer() {
    const bool wanted = enabled() || testing_;
    if (wanted) {
        if (!timer_.isActive()) timer_.start();
    } else {
        timer_.stop();
    }
    if (usesEdges()) {
        if (wanted && !observers_.empty()) edges_->reserve(text(rawValue(corner())));
        else edges_->release();
    }
}

// Leaves the status text alone, so callers set their closing message after this call.
void TirelHotCorners::endTest() {
    testing_ = false;
    testUntil_.reset();
    dwell_.reset();
    updateTimer();
    emit changed();
}

void TirelHotCorners::cancelTest() { endTest(); }

void TirelHotCorners::suspend() {
    suspended_ = true;
    if (testing_) endTest();
    dwell_.reset();
}

void TirelHotCorners::resume() {
    suspended_ = false;
    dwell_.reset();
    // The desktop's corner actions may have changed during the pause, so the conflict is worked
    // out afresh.
    refresh();
}

void TirelHotCorners::setStatus(const QString& status) {
    // tick() may set the same text at every poll; without this test each one would redraw the
    // settings form.
    if (status_ == status) return;
    status_ = status;
    emit changed();
}

void TirelHotCorners::test() {
    refresh();
    dwell_.reset();
    if (!available()) {
        setStatus(unavailableText());
        return;
    }
    if (conflict_) {
        setStatus(resolveFirstText());
        return;
    }
    // Set before the status and the timer: setStatus() makes listeners read testing(), and
    // updateTimer() would otherwise stay idle while the feature is off.
    testing_ = true;
    testUntil_ = clock_.monotonic() + testDuration;
    //: %1 is a screen corner in lower case ("top right"), %2 a modifier key ("Alt", "None"), %3 seconds
    setStatus(
        tr("Move to %1 with %2. Hold for %3 s. Test expires in 20 seconds.")
            .arg(cornerTitle(corner()).toLower(), modifierTitle(modifier()), TirelTexts::number("%.1f", delay())));
    updateTimer();
    // Needed in addition to setStatus(), which stays silent when a repeated test produces the same
    // text.
    emit changed();
}

void TirelHotCorners::tick() {
    const double now = clock_.monotonic();
    // Checked ahead of the early returns below, so a test expires on time even while suspended or
    // when edges replace polling.
    if (testUntil_ && now >= *testUntil_) {
        endTest();
        setStatus(expiredText());
    }
    if ((!enabled() && !testing_) || suspended_) {
        dwell_.reset();
        return;
    }
    if (!available()) {
        dwell_.reset();
        setStatus(unavailableText());
        return;
    }
    // The session is asked first so that its status message stays current in edge mode too.
    if (!sessionAllowsFiring() || usesEdges()) {
        dwell_.reset();
        return;
    }

    const QPoint position = pointer_.position();
    const ScreenPoint point{double(position.x()), -double(position.y())};
    const TirelCorner chosen = corner();
    bool hit = false;
    std::optional<QString> screenID;
    for (const auto& screen : pointer_.screens()) {
        if (contains(chosen, point, flipped(screen.frame), cornerRadius)) {
            hit = true;
            screenID = screen.id;
            break;
        }
    }
    // Going from a corner of one screen to that of another starts the wait again, since time spent
    // on the first must not count for the second.
    if (screenID != activeScreen_) {
        dwell_.reset();
        activeScreen_ = screenID;
    }
    // The held keys must match exactly within the relevant mask: with Alt chosen, Ctrl+Alt is not
    // eligible. Keys outside the mask are ignored.
    const bool eligible = (pointer_.modifierFlags() & tirelCornerRelevantMask) == mask(modifier());
    if (!dwell_.update(hit, eligible, now, delay())) return;
    fire();
}

// Locked, switched away or unknown: the corner stays shut.
bool TirelHotCorners::sessionAllowsFiring() {
    const auto& session = system_.session();
    if (!session) {
        setStatus(sessionUnknownText());
        return false;
    }
    // Removes only its own message, so a test result or another notice survives the check.
    if (status_ == sessionUnknownText()) setStatus(QString());
    return !session->locked && session->active;
}

void TirelHotCorners::fire() {
    // The desktop may have claimed the corner since the last check, so the conflict is looked up
    // again at the moment of firing.
    refresh();
    if (conflict_) {
        setStatus(pausedText());
        return;
    }
    if (testing_) {
        endTest();
        setStatus(successText());
    }
    // Runs last, when the test state and status are settled. A successful test activates for real
    // as well.
    if (onActivate) onActivate();
}

void TirelHotCorners::edgePushed() {
    // The desktop has already applied its own delay, so neither dwell nor modifier is checked. The
    // session test comes last because it can change the status text, which an ignored push should
    // not do.
    if (!usesEdges() || (!enabled() && !testing_) || suspended_ || !sessionAllowsFiring()) return;
    fire();
}

} // namespace quarno
