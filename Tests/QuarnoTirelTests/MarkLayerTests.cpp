// The history charts keep their marks as a picture and, per sample, move it and draw only
// its ends: after every sample such a chart must look exactly like a new chart given the same
// content, and a change of size, appearance, scale or window must draw it whole again.

#include "DashboardRig.h"

#include "QuarnoPlatform/Appearance.h"
#include "QuarnoTirel/Views/TirelDashboardChart.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirel/Visuals/TirelRateHistory.h"
#include "QuarnoTirel/Visuals/TirelScalarHistory.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace quarno;
using Update = TirelMarkLayer::Update;

namespace {

const QDateTime origin(QDate(2026, 12, 31), QTime(10, 0), Qt::UTC);

// One reading a second over the last `minutes` before `end`, as the window builder makes
// them: some samples missing (a new run starts after each), one reading alone between two
// gaps, a spike to `spike` at second 150. Values are cut at 80 × `scale`, which every window
// reaches, so the largest value only changes with the spike.
std::vector<TirelHistoryPoint> readings(int end, int minutes, double scale, int phase, double spike = 0) {
    std::vector<TirelHistoryPoint> points;
    int run = 0;
    int id = 0;
    for (int second = end - minutes * 60; second <= end; ++second, ++id) {
        const bool missing = second % 37 < 2 || second % 53 == 20 || second % 53 == 22;
        if (missing) {
            ++run;
            continue;
        }
        const double wave = std::min(50 + 40 * std::sin((second + phase) / 7.0), 80.0);
        const double value = second == 150 && spike > 0 ? spike : scale * wave;
        points.push_back({id, origin.addSecs(second), value, run});
    }
    return points;
}

TirelDateRange domain(int end, int minutes) { return {origin.addSecs(end - minutes * 60), origin.addSecs(end)}; }

QImage picture(QWidget& chart) { return chart.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// What the chart is given after a sample; the knobs are what a change of scale or window turns.
struct Knobs {
    int minutes = 2;
    double maximum = 100;
    double spike = 0;
};

struct Kind {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void(QWidget&, int end, const Knobs&)> feed;
    std::function<const TirelMarkLayer&(QWidget&)> marks;
};

std::vector<Kind> kinds() {
    const auto scalar = [](QWidget& widget, int end, const Knobs& knobs) {
        static_cast<TirelScalarHistory&>(widget).setContent(
            {readings(end, knobs.minutes, 1, 0, knobs.spike), domain(end, knobs.minutes), knobs.maximum,
             TirelPalette::memory(), QStringLiteral("Used"), QStringLiteral("0–100"),
             [](double v) { return QString::number(v, 'f', 0); }});
    };
    const auto rates = [](TirelRateHistory::Style style) {
        return [style](QWidget& widget, int end, const Knobs& knobs) {
            const double scale = knobs.maximum / 100;
            static_cast<TirelRateHistory&>(widget).setContent(
                {readings(end, knobs.minutes, 1e4 * scale, 0, knobs.spike * 1e4),
                 readings(end, knobs.minutes, 4e3 * scale, 11), domain(end, knobs.minutes), QStringLiteral("In"),
                 QStringLiteral("Out"), 1, 2, TirelPalette::memory(), TirelPalette::system(), style});
        };
    };
    const auto rateMarks = [](QWidget& widget) -> const TirelMarkLayer& {
        return static_cast<TirelRateHistory&>(widget).marks();
    };
    return {
        {"scalar lines", [] { return std::make_unique<TirelScalarHistory>(TirelScalarHistory::Content{}); }, scalar,
         [](QWidget& widget) -> const TirelMarkLayer& { return static_cast<TirelScalarHistory&>(widget).marks(); }},
        {"rate bars", [] { return std::make_unique<TirelRateHistory>(TirelRateHistory::Content{}); },
         rates(TirelRateHistory::Style::bars), rateMarks},
        {"rate lines", [] { return std::make_unique<TirelRateHistory>(TirelRateHistory::Content{}); },
         rates(TirelRateHistory::Style::lines), rateMarks},
    };
}

// Feeds a kept chart sample after sample and checks it against a new chart each time.
void expectSameAsWhole(const Kind& kind, QWidget& kept, int& end, int samples, const Knobs& knobs, int width,
                       Update first) {
    for (int i = 0; i < samples; ++i, ++end) {
        kind.feed(kept, end, knobs);
        const QImage shown = picture(kept);
        EXPECT_EQ(kind.marks(kept).lastUpdate(), i == 0 ? first : Update::shifted) << kind.name << " at second " << end;
        auto whole = kind.make();
        whole->setPalette(kept.palette());
        whole->resize(width, kept.height());
        kind.feed(*whole, end, knobs);
        ASSERT_EQ(shown, picture(*whole)) << kind.name << " at second " << end;
    }
}

TEST(MarkLayer, AMovedPictureIsTheWholePictureThroughChangesOfSizeAppearanceScaleAndWindow) {
    for (const Kind& kind : kinds()) {
        auto kept = kind.make();
        kept->setPalette(Appearance::palette(ColorScheme::dark));
        kind.feed(*kept, 300, {});
        kept->resize(433, kept->sizeHint().height());
        int end = 300;
        expectSameAsWhole(kind, *kept, end, 40, {}, 433, Update::whole);

        kept->resize(517, kept->height());
        expectSameAsWhole(kind, *kept, end, 5, {}, 517, Update::whole);
        kept->setPalette(Appearance::palette(ColorScheme::light));
        expectSameAsWhole(kind, *kept, end, 5, {}, 517, Update::whole);
        const Knobs scaled{2, 250, 0};
        expectSameAsWhole(kind, *kept, end, 5, scaled, 517, Update::whole);
        const Knobs wider{5, 250, 0};
        expectSameAsWhole(kind, *kept, end, 5, wider, 517, Update::whole);
    }
}

TEST(MarkLayer, APeakLeavingTheRateWindowRescalesAndDrawsWhole) {
    const Kind kind = kinds()[1];
    auto kept = kind.make();
    kept->resize(433, kept->sizeHint().height());
    const Knobs peak{2, 100, 400};
    int end = 260; // the peak at second 150 is in the window until second 270
    expectSameAsWhole(kind, *kept, end, 11, peak, 433, Update::whole);
    expectSameAsWhole(kind, *kept, end, 3, peak, 433, Update::whole);
}

TEST(MarkLayer, DashboardBarsMoveOnAsTheWholePictureWould) {
    test::DashboardRig rig;
    TirelDashboardState state(rig.model, rig.settings.store, rig.accessibility, false);
    auto sample = [&](int second) {
        TirelSnapshot s;
        s.date = test::at(second);
        if (second % 29 != 0) {
            s.cpuUser = 20 + 15 * std::sin(second / 5.0);
            s.cpuSystem = 10 + 5 * std::cos(second / 3.0);
            s.receiveRate = std::min(5e4 + 4e4 * std::sin(second / 6.0), 8e4); // the same scale in every window
            s.sendRate = 1e4;
        }
        rig.publish(s);
    };
    int second = 0;
    for (; second < 150; ++second) sample(second);
    for (auto kind : {TirelDashboardChart::Kind::cpu, TirelDashboardChart::Kind::network}) {
        TirelDashboardChart kept(state, kind, 148);
        kept.resize(401, 148);
        for (int i = 0; i < 35; ++i, ++second) {
            sample(second);
            const QImage shown = picture(kept);
            EXPECT_EQ(kept.marks().lastUpdate(), i == 0 ? Update::whole : Update::shifted) << second;
            TirelDashboardChart whole(state, kind, 148);
            whole.resize(401, 148);
            ASSERT_EQ(shown, picture(whole)) << second;
        }
    }
}

} // namespace
