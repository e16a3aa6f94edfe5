/*
 * Paints one window of samples as bars and describes the same samples to assistive technologies. A
 * change in the shared state leads to refresh, which takes a new window, derives the network scale
 * from it and drops the cached descriptor; painting and descriptions then work from those members.
 * Alert dates arrive separately, through the settings store, and are placed on the window at paint
 * time. The bars go through a mark layer that calls back into paintBars for a span of times.
 */
#include "QuarnoTirel/Views/TirelDashboardChart.h"

#include "QuarnoTirel/Visuals/TirelAccessibleText.h"

#include "QuarnoTirel/Visuals/TirelChartAccessible.h"

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Shell/TirelAlertRecord.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Views/TirelTexts.h"
#include "QuarnoTirel/Visuals/TirelChartMarks.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace quarno {

namespace {

// Absent, NaN, infinite and negative rates all fail. Callers test both directions, so one bad rate
// hides the whole sample.
bool finiteNonNegative(const std::optional<double>& v) { return v && std::isfinite(*v) && *v >= 0; }

// Rates without the "—" of an absent one: the text of |value|, or "—" when not finite.
QString rateText(double value) {
    // Uploads reach this as negative numbers; the sign is dropped here because the caller tells
    // the direction with an arrow or a word.
    const double magnitude = std::abs(value);
    return std::isfinite(magnitude) ? TirelTexts::rate(magnitude) : TirelTexts::dash();
}

} // namespace

TirelDashboardChart::TirelDashboardChart(TirelDashboardState& state, Kind kind, int height, QWidget* parent)
    : QWidget(parent), state_(state), kind_(kind), height_(height) {
    setFixedHeight(height_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    TirelChartAccessible::install();
    connect(&state_, &TirelDashboardState::changed, this, &TirelDashboardChart::refresh);
    connect(&state_.settings(), &SettingsStore::changed, this, [this](const QString& key) {
        // An alert does not alter the samples, so the list is read again and repainted without
        // taking a new window.
        if (key != TirelAlertRecord::key) return;
        readAlerts();
        update();
    });
    // The signals report later changes, so the first alerts and the first window have to be
    // fetched here.
    readAlerts();
    refresh();
}

std::vector<double> TirelDashboardChart::alertMarks() const {
    std::vector<double> marks;
    if (!state_.longWindow()) return marks;
    const TirelDateRange domain = window_.domain();
    // Both edges count as inside: fractions 0 and 1 are kept, 1.02 is dropped, and a NaN fails the
    // comparisons and is dropped too.
    for (const QDateTime& date : alerts_)
        if (const double x = domain.fraction(date); x >= 0 && x <= 1) marks.push_back(x);
    return marks;
}

void TirelDashboardChart::readAlerts() {
    // The list is replaced, not extended; otherwise each change of the record would mark the old
    // alerts again.
    alerts_.clear();
    for (const auto& entry : TirelAlertRecord::read(state_.settings())) alerts_.push_back(entry.date);
}

bool TirelDashboardChart::showsAxes() const {
    // Strictly greater: a CPU chart 62 high stays bare, one 63 high gets axes.
    return height_ > (kind_ == Kind::cpu ? cpuCardHeight : networkCardHeight);
}

QSize TirelDashboardChart::sizeHint() const { return {200, height_}; }

QString TirelDashboardChart::cpuLabel(const std::optional<TirelSnapshot>& snapshot) {
    // A missing snapshot and a missing field both reach percent1 as nullopt, so the sentence keeps
    // its form before the first sample.
    auto share = [&](std::optional<double> TirelSnapshot::*member) {
        return TirelTexts::percent1(snapshot ? (*snapshot).*member : std::nullopt);
    };
    return tr("CPU history: user %1, system %2. Total %3.")
        .arg(share(&TirelSnapshot::cpuUser), share(&TirelSnapshot::cpuSystem), share(&TirelSnapshot::cpu));
}

QString TirelDashboardChart::networkLabel(const std::optional<TirelSnapshot>& snapshot) {
    return tr("Network history. Download %1; upload %2.")
        .arg(TirelTexts::rate(snapshot ? snapshot->receiveRate : std::nullopt),
             TirelTexts::rate(snapshot ? snapshot->sendRate : std::nullopt));
}

QString TirelDashboardChart::networkAxisLabel(double v, double m) {
    // Zero belongs to neither direction, so it gets no arrow. Otherwise v = −1 with m = 2000 gives
    // "↑ " and the text of 2000.
    if (v == 0) return QStringLiteral("0 B/s");
    return (v > 0 ? QStringLiteral("↓ ") : QStringLiteral("↑ ")) + rateText(v * m);
}

// Takes the rate itself, not a −1…1 position, to match the signed values that chartAccessibility
// puts in its network series.
QString TirelDashboardChart::networkValueLabel(double x) {
    if (x == 0) return QStringLiteral("0 B/s");
    return (x > 0 ? tr("Download %1") : tr("Upload %1")).arg(rateText(x));
}

void TirelDashboardChart::refresh() {
    window_ = state_.window();
    // Must follow the new window: paintBars divides by this value, and one left from the previous
    // window would scale the bars wrongly.
    maximum_ = TirelHistorySeries::networkMaximum(window_);
    descriptor_.reset();
    TirelAccessibleText::setName(this,
                                 kind_ == Kind::cpu ? cpuLabel(state_.snapshot()) : networkLabel(state_.snapshot()));
    update();
}

const TirelChartDescriptor& TirelDashboardChart::chartDescriptor() const {
    // Filled on first request, hence the mutable member. The returned reference ends with the next
    // refresh, which resets the optional, so callers must not keep it across a change.
    if (!descriptor_) descriptor_ = chartAccessibility().makeChartDescriptor();
    return *descriptor_;
}

TirelChartAccessibility TirelDashboardChart::chartAccessibility() const {
    TirelChartAccessibility chart;
    chart.domain = window_.domain();
    if (kind_ == Kind::cpu) {
        // The system share is stacked on the user share, so paintBars skips a sample lacking
        // either. Both series yield nullopt for it as well, which keeps the description in step
        // with the picture.
        auto bothShares = [](const TirelSnapshot& s) { return s.cpuUser && s.cpuSystem; };
        chart.title = tr("CPU history");
        chart.rangeLower = 0;
        chart.rangeUpper = 100;
        chart.ticks = {0, 50, 100};
        chart.format = [](double v) { return TirelTexts::percent1(v); };
        chart.series = {
            {tr("User CPU"),
             TirelHistorySeries::series(
                 window_, [&](const TirelSnapshot& s) { return bothShares(s) ? s.cpuUser : std::nullopt; }),
             false},
            {tr("System CPU"),
             TirelHistorySeries::series(
                 window_, [&](const TirelSnapshot& s) { return bothShares(s) ? s.cpuSystem : std::nullopt; }),
             false},
        };
    } else {
        // The range is symmetrical about zero because uploads are stored negated: a maximum of
        // 3000 gives ticks at −3000, 0 and 3000.
        const double m = maximum_;
        chart.title = tr("Network history");
        chart.rangeLower = -m;
        chart.rangeUpper = m;
        chart.ticks = {-m, 0, m};
        chart.format = &TirelDashboardChart::networkValueLabel;
        std::vector<TirelHistoryPoint> download;
        std::vector<TirelHistoryPoint> upload;
        for (std::size_t j = 0; j < window_.samples.size(); ++j) {
            const TirelSnapshot& s = *window_.samples[j];
            if (!finiteNonNegative(s.receiveRate) || !finiteNonNegative(s.sendRate)) continue;
            const QDateTime date = TirelHistorySeries::toDateTime(s.date);
            // The index is the sample's place in the window, so a skipped sample leaves a gap and
            // does not shift the later points.
            download.push_back({static_cast<int>(j), date, *s.receiveRate, 0});
            upload.push_back({static_cast<int>(j), date, -*s.sendRate, 0});
        }
        chart.series = {{tr("Download"), std::move(download), false}, {tr("Upload"), std::move(upload), false}};
    }
    return chart;
}

TirelScientificAxes TirelDashboardChart::axes() const {
    if (kind_ == Kind::cpu) {
        return {showsAxes(), window_.domain(), {0, 0.5, 1}, [](double position) {
                    return TirelTexts::percent1(position * 100);
                }};
    }
    // Position 0 is the largest upload, 0.5 the zero line and 1 the largest download. The scale is
    // captured by value, so the label function does not depend on this widget.
    const double m = maximum_;
    return {showsAxes(), window_.domain(), {0, 0.5, 1}, [m](double position) {
                return networkAxisLabel(position * 2 - 1, m);
            }};
}

void TirelDashboardChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = TirelPalette::primary().resolved(*this);
    const TirelScientificAxes frame = axes();
    const QRectF bounds(rect());
    const QRectF plot = frame.enabled ? frame.plotArea(bounds) : bounds.adjusted(0, 2, 0, -2);
    if (frame.enabled) frame.paintFrame(painter, plot, primary);

    const TirelDateRange domain = window_.domain();
    std::vector<TirelHistoryPoint> times;
    std::vector<TirelMarkLayer::Reading> readings;
    times.reserve(window_.samples.size());
    readings.reserve(window_.samples.size());
    for (std::size_t j = 0; j < window_.samples.size(); ++j) {
        const TirelSnapshot& s = *window_.samples[j];
        const QDateTime date = TirelHistorySeries::toDateTime(s.date);
        times.push_back({static_cast<int>(j), date, 0, 0});
        // The digest covers the values paintBars draws from. An absent value goes in as −1, which
        // tells it apart from a real 0.
        readings.push_back({date.toMSecsSinceEpoch(),
                            kind_ == Kind::cpu
                                ? TirelMarkLayer::digest({s.cpuUser.value_or(-1), s.cpuSystem.value_or(-1),
                                                          s.cpuUser && s.cpuSystem ? 1.0 : 0.0})
                                : TirelMarkLayer::digest({s.receiveRate.value_or(-1), s.sendRate.value_or(-1)})});
    }
    // Samples that draw no bar are counted here too, so a missing value has no influence on the
    // bar width.
    const double barWidth = TirelChartMarks::barWidth(plot, {times}, domain, 1);

    painter.save();
    painter.setClipRect(plot);
    painter.setPen(Qt::NoPen);
    const QColor first = (kind_ == Kind::cpu ? TirelPalette::cpu() : TirelPalette::network()).resolved(*this);
    const QColor second = (kind_ == Kind::cpu ? TirelPalette::system() : TirelPalette::memory()).resolved(*this);
    if (kind_ == Kind::network) {
        // Half the height is zero traffic. The line is painted before the bars, which then cover
        // it where they meet.
        const double zero = TirelScientificAxes::map(plot, 0, 0.5).y();
        painter.fillRect(QRectF(plot.left(), zero - 0.5, plot.width(), 1),
                         TirelPalette::withOpacity(TirelPalette::secondary().resolved(*this), 0.4));
    }
    TirelMarkLayer::Frame layer;
    layer.plot = plot;
    // Room for the newest bar, which the plot's own clip cuts when the picture is painted.
    layer.reachable = TirelChartMarks::reachable(plot);
    layer.lower = domain.lower.toMSecsSinceEpoch();
    layer.span = domain.lower.msecsTo(domain.upper);
    // A bar extends half its width to each side of its time; one pixel is added, so a width of 6
    // gives 4.
    layer.reach = barWidth / 2 + 1;
    // The style names what shapes the bars besides their readings. A new maximum rescales old bars
    // whose digests are unchanged, so it has to be part of this string; 17 digits keep different
    // doubles different.
    layer.style = QStringList{kind_ == Kind::cpu ? QStringLiteral("cpu") : QStringLiteral("network"),
                              QString::number(maximum_, 'g', 17), QString::number(barWidth, 'g', 17),
                              QString::number(first.rgba()), QString::number(second.rgba())}
                      .join(u':');
    // The callback holds references to locals of this paint, so it must not be kept after the
    // call.
    marks_.paint(painter, layer, std::move(readings),
                 [&](QPainter& marks, const TirelMarkLayer::Placement& at, qint64 from, qint64 to) {
                     paintBars(marks, plot, at, barWidth, first, second, {from, to});
                 });

    // The alert marks are painted directly, after the layer, so they lie over the bars and a new
    // alert leaves the layer's style alone.
    const QColor mark = TirelPalette::withOpacity(TirelPalette::rose().resolved(*this), 0.85);
    painter.setBrush(mark);
    for (const double x : alertMarks()) {
        // Rounding gives each line the same position within a pixel. At x = 100.3 it runs from
        // 99.5 to 101, and the triangle's tip, at left + 0.75, meets its centre at 100.25.
        const double left = std::round(TirelScientificAxes::map(plot, x, 0).x()) - 0.5;
        painter.fillRect(QRectF(left, plot.top(), 1.5, plot.height()), mark);
        painter.drawPolygon(QPolygonF{QPointF(left - 3, plot.top()), QPointF(left + 4.5, plot.top()),
                                      QPointF(left + 0.75, plot.top() + 5)});
    }
    // Ends the clip to the plot before the labels are painted, since it would cut off whatever
    // they place outside it.
    painter.restore();
    if (frame.enabled) frame.paintLabels(painter, bounds, plot, primary, &texts_);
}

void TirelDashboardChart::paintBars(QPainter& painter, const QRectF& plot, const TirelMarkLayer::Placement& at,
                                    double barWidth, const QColor& first, const QColor& second,
                                    TirelChartMarks::Times times) const {
    painter.setPen(Qt::NoPen);
    // The ends are fractions of the plot's height and may come in either order, as the minimum and
    // the absolute difference make the rectangle upright.
    auto bar = [&](double x, double from, double to, const QColor& color) {
        const double a = TirelScientificAxes::map(plot, 0, from).y();
        const double b = TirelScientificAxes::map(plot, 0, to).y();
        TirelChartMarks::fillBar(painter, QRectF(x - barWidth / 2, std::min(a, b), barWidth, std::abs(a - b)), color);
    };
    for (const TirelSnapshot* sample : window_.samples) {
        const TirelSnapshot& s = *sample;
        const qint64 time = TirelHistorySeries::toDateTime(s.date).toMSecsSinceEpoch();
        // Samples outside the requested span are passed over, so a call can paint just part of the
        // window.
        if (!times.contains(time)) continue;
        const double x = at.x(time);
        if (kind_ == Kind::cpu) {
            if (!s.cpuUser || !s.cpuSystem) continue;
            const double u = std::clamp(*s.cpuUser / 100, 0.0, 1.0);
            // The sum is clamped, not the system share: user 70 and system 45 fill 0 to 0.7 and
            // 0.7 to 1, so the stack stays inside the plot.
            const double top = std::clamp((*s.cpuUser + *s.cpuSystem) / 100, 0.0, 1.0);
            bar(x, 0, u, first);
            bar(x, u, top, second);
        } else {
            if (!finiteNonNegative(s.receiveRate) || !finiteNonNegative(s.sendRate)) continue;
            // Each direction has half the height. With a maximum of 4000, a download of 1000 runs
            // from 0.5 to 0.625, and an upload of 4000 reaches down to 0.
            bar(x, 0.5, 0.5 + std::min(*s.receiveRate / maximum_, 1.0) / 2, first);
            bar(x, 0.5 - std::min(*s.sendRate / maximum_, 1.0) / 2, 0.5, second);
        }
    }
}

} // namespace quarno
