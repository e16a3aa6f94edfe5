// Offscreen renders that catch drawing faults: marks outside their plot, empty states,
// arcs in the wrong place, colours that do not follow the appearance.

#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoPlatform/Appearance.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Visuals/TirelCanvas.h"
#include "QuarnoTirel/Visuals/TirelCapacityRing.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelMeter.h"
#include "QuarnoTirel/Visuals/TirelOverlayBackdrop.h"
#include "QuarnoTirel/Visuals/TirelPaintCache.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirel/Visuals/TirelRateHistory.h"
#include "QuarnoTirel/Visuals/TirelScalarHistory.h"
#include "QuarnoTirel/Visuals/TirelTextLayouts.h"
#include "QuarnoTirel/Visuals/TirelToolStyle.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quarno;

namespace {

// series() puts value i at i minutes after this instant, so a list of four values covers the first
// 3 of the window's 15 minutes.
const QDateTime start(QDate(2026, 12, 31), QTime(10, 0), Qt::UTC);
const TirelDateRange window{start, start.addSecs(900)};
// Both arguments are the same colour, so the pixel checks below do not depend on the appearance a
// chart happens to be drawn in.
const DynamicColor red(QColor(255, 0, 0), QColor(255, 0, 0));
const DynamicColor blue(QColor(0, 0, 255), QColor(0, 0, 255));

// The limits accept slight blending but not half-covered edges: red at half strength over white is
// about (255, 128, 128), which fails the green and blue limits. A row or point counted as red is
// therefore really covered by the mark.
bool isRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }
bool isBlue(QRgb pixel) { return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60; }

// grab() paints a widget that was never shown, so no window is needed. The fixed image format
// makes the pixel reads independent of the format the platform's pixmaps use.
QImage render(QWidget& widget, QSize size) {
    widget.resize(size);
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Rows [from, to) that hold at least one red pixel.
std::vector<int> redRows(const QImage& image) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isRed(image.pixel(x, y))) {
                // One hit per row is enough. Rows are visited from the top, so the list is
                // ascending without duplicates, and front() and back() are the highest and lowest
                // marked rows.
                rows.push_back(y);
                break;
            }
    return rows;
}

std::vector<TirelHistoryPoint> series(std::vector<double> values) {
    std::vector<TirelHistoryPoint> points;
    // The last field, the run, is 0 for each point, so the values form one unbroken run.
    // series({10, 50}) gives 10 at 10:00 and 50 at 10:01.
    for (std::size_t i = 0; i < values.size(); ++i)
        points.push_back({static_cast<int>(i), start.addSecs(static_cast<qint64>(i) * 60), values[i], 0});
    return points;
}

// Handed to the charts as their value formatter; the doubled percent sign prints one, so 50
// becomes "50%".
QString percent(double value) { return QString::asprintf("%.0f%%", value); }

} // namespace

// Feeds values inside the 0 to 100 scale, values far outside it on both sides, and values that are
// not finite. In each case something red must be drawn, and none of it may leave the plot.
TEST(ScalarChartPaint, MarksStayInsideThePlotWhateverTheValues) {
    // The expected plot bounds are rebuilt from the caption's font height plus a gap of 8, because
    // the font metrics differ between machines and fixed pixel rows would not hold.
    const int caption = QFontMetrics(TirelFonts::system(11)).height();
    const int chartTop = caption + 8;
    const int chartBottom = chartTop + TirelScalarHistory::chartHeight;
    for (const std::vector<double>& values :
         {std::vector<double>{10, 50, 90, 40}, std::vector<double>{1e6, -5e5, 1e9, 3},
          std::vector<double>{std::nan(""), 50, std::numeric_limits<double>::infinity(), 60}}) {
        TirelScalarHistory chart({series(values), window, 100, red, "CPU", "0–100%", percent});
        const std::vector<int> rows = redRows(render(chart, {400, chart.sizeHint().height()}));
        // front() and back() are undefined on an empty vector, so this must stop the test first.
        // It also keeps a chart that draws nothing from passing the bounds checks.
        ASSERT_FALSE(rows.empty()) << values[0];
        EXPECT_GE(rows.front(), chartTop) << values[0];
        // chartBottom is the first row below the plot, so the comparison is strict, while a mark
        // in row chartTop itself is still allowed.
        EXPECT_LT(rows.back(), chartBottom) << values[0];
    }
}

TEST(ScalarChartPaint, NoPointsDrawsTheWaitingStateOnly) {
    TirelScalarHistory chart({{}, window, 100, red, "CPU", "0–100%", percent});
    const int caption = QFontMetrics(TirelFonts::system(11)).height();
    // With no points the plot gives way to a waiting area 126 high, under the same caption and gap
    // as the filled chart.
    EXPECT_EQ(chart.sizeHint().height(), caption + 8 + 126);
    const QImage image = render(chart, {400, chart.sizeHint().height()});
    EXPECT_TRUE(redRows(image).empty());
    // The waiting text sits in the middle of the grid.
    const QRgb background = image.pixel(2, image.height() - 3);
    int inked = 0;
    // The waiting area is the last 126 rows, so 63 up from the bottom is its middle row. Only the
    // middle half of the 400 wide chart is counted, and more than ten differing pixels are asked
    // for so that a lone stray mark does not pass.
    for (int x = 100; x < 300; ++x)
        if (image.pixel(x, chart.sizeHint().height() - 63) != background) ++inked;
    EXPECT_GT(inked, 10);
}

// Zero is a real reading and must be drawn as one, at the base line; only a chart whose two series
// are both empty may show the waiting state.
TEST(RateChartPaint, ZeroRatesStandAtTheBaseAndEmptySeriesWait) {
    TirelRateHistory zero(
        {series({0, 0, 0}), {}, window, "Receive", "Send", 0, 0, red, blue, TirelRateHistory::Style::bars});
    zero.resize(400, zero.sizeHint().height());
    // Only the body is grabbed, so row 0 of the image is the top of the body and can be compared
    // with a position taken from its plot area.
    const QImage chart = zero.body()->grab().toImage();
    const std::vector<int> rows = redRows(chart);
    ASSERT_FALSE(rows.empty()); // the dot on the last bar and the title
    // The base line is asked of the chart's own axes for a body of 400 by 132, so the expectation
    // moves along when the plot's margins change.
    const double base = TirelScientificAxes::map(zero.axes().plotArea(QRectF(0, 0, 400, 132)), 0, 0).y();
    EXPECT_GE(rows.front(), base - 4); // nothing rises above the dot's radius

    TirelRateHistory waiting({{}, {}, window, "Receive", "Send", {}, {}, red, blue, TirelRateHistory::Style::lines});
    waiting.resize(400, waiting.sizeHint().height());
    // This is the same waiting height that the scalar history is held to above, here without the
    // caption because the body is measured alone.
    EXPECT_EQ(waiting.body()->sizeHint().height(), 126);
    EXPECT_TRUE(redRows(waiting.body()->grab().toImage()).empty());
}

// The segments are 30 and 50 of 100, so red should cover the fractions 0 to 0.30 of the turn, blue
// 0.30 to 0.80, and the rest stays free of both.
TEST(RingPaint, ArcsRunClockwiseFromTheTop) {
    TirelCapacityRing ring({{30, red}, {50, blue}}, 100, "80%", "used");
    const QImage image = render(ring, {120, 120});
    const auto at = [&](double fraction) {
        // Turns a fraction of the circle into a point 53 from the centre of the 120 by 120 image.
        // Image rows grow downwards, so subtracting the cosine puts fraction 0 at the top and
        // adding the sine goes clockwise: 0.25 lands at (113, 60), the right edge.
        const double angle = 2 * M_PI * fraction;
        return image.pixel(static_cast<int>(std::lround(60 + 53 * std::sin(angle))),
                           static_cast<int>(std::lround(60 - 53 * std::cos(angle))));
    };
    EXPECT_TRUE(isRed(at(0.02)));
    EXPECT_TRUE(isRed(at(0.25)));
    // The samples keep some distance from the joins at 0.30 and 0.80, where the two colours or the
    // end of an arc may blend.
    EXPECT_TRUE(isBlue(at(0.45)));
    EXPECT_TRUE(isBlue(at(0.78)));
    EXPECT_FALSE(isRed(at(0.9)) || isBlue(at(0.9)));
}

// 50 of 100 over a width of 200 ends the fill at x = 100. The samples lie 50 to either side of
// that edge, in the middle row, clear of the ends and of blending.
TEST(MeterPaint, HalfAMeterIsHalfFilled) {
    TirelMeter meter(50, 100, red, 8);
    const QImage image = render(meter, {200, 8});
    EXPECT_TRUE(isRed(image.pixel(50, 4)));
    EXPECT_FALSE(isRed(image.pixel(150, 4)));
}

// A colour is resolved against the widget that draws it, so a change of that widget's palette must
// change the result with no other call in between.
TEST(PalettePaint, ColoursFollowTheAppearanceOfWhatDrawsThem) {
    QWidget widget;
    widget.setPalette(Appearance::palette(ColorScheme::dark));
    EXPECT_EQ(TirelPalette::cpu().resolved(widget), QColor(0x66, 0xE2, 0xA0));
    widget.setPalette(Appearance::palette(ColorScheme::light));
    EXPECT_EQ(TirelPalette::cpu().resolved(widget), QColor(0x22, 0x63, 0x3C));
    // Addresses are compared, not colours: both names must give the same object, which equal
    // colour values alone would not show.
    EXPECT_EQ(&TirelPalette::canvasColor(), &TirelPalette::canvas());
    // Several modules share one colour: processes take the system colour, and battery and quarno
    // take the one of cpu. Pointers make the table fail when a module returns another entry that
    // merely looks alike.
    const std::vector<std::pair<TirelModule, const DynamicColor*>> modules{
        {TirelModule::cpu, &TirelPalette::cpu()},          {TirelModule::memory, &TirelPalette::memory()},
        {TirelModule::network, &TirelPalette::network()},  {TirelModule::disk, &TirelPalette::disk()},
        {TirelModule::processes, &TirelPalette::system()}, {TirelModule::battery, &TirelPalette::cpu()},
        {TirelModule::clocks, &TirelPalette::teal()},      {TirelModule::gpu, &TirelPalette::rose()},
        {TirelModule::quarno, &TirelPalette::cpu()}};
    for (const auto& [module, colour] : modules) EXPECT_EQ(&TirelPalette::color(module), colour) << rawValue(module);

    AccessibilitySettings accessibility;
    // With reduced transparency the canvas is one flat colour, so the centre pixel can be compared
    // exactly; the glow would otherwise tint an image this small.
    accessibility.setReduceTransparency(true);
    TirelCanvas canvas(accessibility);
    canvas.setPalette(Appearance::palette(ColorScheme::light));
    EXPECT_EQ(QColor(render(canvas, {40, 40}).pixel(20, 20)), QColor(0xF3, 0xF7, 0xF4));
    canvas.setPalette(Appearance::palette(ColorScheme::dark));
    EXPECT_EQ(QColor(render(canvas, {40, 40}).pixel(20, 20)), QColor(0x08, 0x0F, 0x0D));
}

// Compares the two far corners of one canvas with the glow on and then off. The setting is changed
// after the canvas exists, so it has to be followed at run time and not read once at construction.
TEST(CanvasPaint, GlowsFromTheTopLeftUnlessTransparencyIsReduced) {
    AccessibilitySettings accessibility;
    TirelCanvas canvas(accessibility);
    canvas.setPalette(Appearance::palette(ColorScheme::dark));
    QImage image = render(canvas, {700, 300});
    EXPECT_TRUE(canvas.showsGlow());
    EXPECT_NE(image.pixel(1, 1), image.pixel(690, 290));
    EXPECT_EQ(image.pixel(690, 290), TirelPalette::canvas().resolved(ColorScheme::dark).rgba()) << "beyond the glow";
    accessibility.setReduceTransparency(true);
    image = render(canvas, {700, 300});
    EXPECT_FALSE(canvas.showsGlow());
    EXPECT_EQ(image.pixel(1, 1), image.pixel(690, 290));
}

TEST(OverlayBackdrop, CanvasOpacityFollowsTheStoredTransparency) {
    // The opacity is one minus the stored transparency, with the transparency held between 0 and
    // 0.4: 0.2 gives 0.8, 0.9 is cut to 0.4 and gives 0.6, and -1 is raised to 0 and gives 1. A
    // missing value, one that is not finite, or a text, even a numeric one, falls back to 0.88.
    const double nan = std::nan("");
    const std::vector<std::pair<QVariant, double>> cases{{QVariant(), 0.88},
                                                         {0, 1},
                                                         {-1, 1},
                                                         {0.2, 0.8},
                                                         {0.9, 0.6},
                                                         {0.4, 0.6},
                                                         {nan, 0.88},
                                                         {std::numeric_limits<double>::infinity(), 0.88},
                                                         {QStringLiteral("0.3"), 0.88}};
    for (const auto& [stored, opacity] : cases) {
        EXPECT_DOUBLE_EQ(TirelOverlayBackdrop::canvasOpacity(stored, false), opacity)
            << stored.toString().toStdString();
        // Reduced transparency wins over whatever is stored, including the values that would fall
        // back.
        EXPECT_DOUBLE_EQ(TirelOverlayBackdrop::canvasOpacity(stored, true), 1);
    }

    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.json")));
    store.setValue(TirelOverlayBackdrop::transparencyKey, 0.2);
    AccessibilitySettings accessibility;
    // The backdrop is given the panel as parent and is deleted with it. The panel is declared
    // after the store and the accessibility settings, so it is destroyed before them and the
    // backdrop does not outlive what it refers to.
    QWidget panel;
    auto* backdrop = new TirelOverlayBackdrop(store, accessibility, &panel);
    EXPECT_DOUBLE_EQ(backdrop->canvasOpacity(), 1); // an opaque window shows a solid backdrop
    panel.setAttribute(Qt::WA_TranslucentBackground);
    EXPECT_DOUBLE_EQ(backdrop->canvasOpacity(), 0.8);
    accessibility.setReduceTransparency(true);
    EXPECT_DOUBLE_EQ(backdrop->canvasOpacity(), 1);
}

// Runs the same hover with and without reduced motion. No event loop turns between sending an
// event and reading the progress, so a value already at its end means a jump and one below it
// means an animation.
TEST(ToolStyle, HoverEasesInUnlessMotionIsReduced) {
    for (const bool reduce : {false, true}) {
        AccessibilitySettings accessibility;
        accessibility.setReduceMotion(reduce);
        TirelToolStyle style(accessibility);
        QPushButton button(QStringLiteral("Disk Map"));
        style.apply(button);
        // The height may come from the size hint or from an explicit minimum, so the larger of the
        // two is measured against 32.
        EXPECT_GE(button.minimumSizeHint().expandedTo(button.minimumSize()).height(), 32);
        // The enter event is built by hand and sent straight to the button, which needs neither a
        // shown window nor a real pointer.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&button, &enter);
        if (reduce) {
            EXPECT_EQ(TirelToolStyle::hoverProgress(button), 1);
        } else {
            EXPECT_LT(TirelToolStyle::hoverProgress(button), 1);
        }
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leave);
        // Only the jump has a fixed result here; with easing, the value depends on how far the
        // animation had got.
        if (reduce) {
            EXPECT_EQ(TirelToolStyle::hoverProgress(button), 0);
        }
    }
}

TEST(ToolStyle, DisabledButtonsAreFaded) {
    AccessibilitySettings accessibility;
    TirelToolStyle style(accessibility);
    // The two buttons have the same text, palette and size, so a difference between their pictures
    // comes from the enabled state alone.
    QPushButton enabled(QStringLiteral("A")), disabled(QStringLiteral("A"));
    disabled.setEnabled(false);
    for (QPushButton* button : {&enabled, &disabled}) {
        button->setPalette(Appearance::palette(ColorScheme::light));
        style.apply(*button);
    }
    const QImage on = render(enabled, {60, 32});
    const QImage off = render(disabled, {60, 32});
    // Light surface is white over a light window: compare the label's darkest pixel instead.
    const auto darkest = [](const QImage& image) {
        int result = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) result = std::min(result, qGray(image.pixel(x, y)));
        return result;
    };
    // qGray runs from 0 for black to 255 for white. If the enabled label's darkest pixel is 40,
    // the disabled one must be lighter than 100 to count as faded.
    EXPECT_LT(darkest(on), 80);
    EXPECT_GT(darkest(off), darkest(on) + 60);
}

TEST(TextLayouts, ATextLaidOutBeforeIsNotLaidOutAgainAndTheLeastRecentlyUsedGoes) {
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(TirelFonts::system(11));
    // Room for two layouts is the smallest that shows both reuse and the choice of which one goes.
    // made() counts the layouts built so far and size() those still held.
    TirelTextLayouts layouts(2);
    const QRectF box(0, 0, 200, 20);
    const auto draw = [&](const char* text) { layouts.draw(painter, box, Qt::AlignRight | Qt::AlignVCenter, text); };
    // Six draws of two texts build two layouts. Each round ends with "Max 2 kB/s", so "Min 1 kB/s"
    // is the least recently used afterwards.
    for (int i = 0; i < 3; ++i) {
        draw("Min 1 kB/s");
        draw("Max 2 kB/s");
    }
    EXPECT_EQ(layouts.made(), 2u);
    draw("10:00:01"); // takes the place of "Min …", used longest ago
    draw("Max 2 kB/s");
    EXPECT_EQ(layouts.made(), 3u);
    EXPECT_EQ(layouts.size(), 2u);
    // The evicted text has to be built again, the fourth. It pushes out "10:00:01", because "Max 2
    // kB/s" was drawn after that one.
    draw("Min 1 kB/s");
    EXPECT_EQ(layouts.made(), 4u);
    painter.setFont(TirelFonts::system(12)); // another font is another layout
    draw("Min 1 kB/s");
    EXPECT_EQ(layouts.made(), 5u);
}

TEST(PaintCache, DrawsAgainOnlyForANewSizePixelRatioOrLookAndPutsDownWhatItDrew) {
    // The fill is half transparent on purpose: a pixel put down twice would come out darker than
    // one painted once, so overlapping clips show up in the comparison.
    const QColor fill(0, 0, 255, 128);
    const auto draw = [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(0, 0, 60, 50), 10, 10);
        painter.fillPath(shape, fill);
    };
    // The part of the shape that its rounded corners do not touch. The cache is told this area and
    // its supposed colour along with the drawing.
    const QRegion inside = TirelPaintCache::insideRounded(QRect(0, 0, 60, 50), 10);
    struct Step {
        QSize size;
        double ratio;
        QColor look;
        bool drawsAgain;
        // What the inside is said to be filled with; a wrong claim is found out.
        QColor plain;
    };
    const QColor shown(0, 0, 255);
    // Differs from the real fill by a single step of alpha, the smallest wrong claim possible.
    const QColor wrong(0, 0, 255, 127);
    // One cache runs through all the steps, so drawsAgain depends on the step before. The size,
    // then the ratio, then the look change one at a time, and a repeated step must reuse the
    // picture. The look is only a key: the drawing uses fill throughout, so a look one step of
    // blue away still forces a new drawing.
    const Step steps[] = {
        {{60, 50}, 1, shown, true, fill},
        {{60, 50}, 1, shown, false, fill},
        {{61, 50}, 1, shown, true, fill},
        {{61, 50}, 2, shown, true, fill},
        {{61, 50}, 2, shown, false, fill},
        {{61, 50}, 2, QColor(0, 0, 254), true, fill},
        {{61, 50}, 2, QColor(0, 0, 254), false, fill},
        {{61, 50}, 1, shown, true, wrong},
        {{61, 50}, 1.5, shown, true, fill},
    };
    TirelPaintCache cache;
    std::size_t drawn = 0;
    for (const Step& step : steps) {
        // Rounded up so that a partly covered last column or row has a pixel: 61 wide at 1.5 is
        // 91.5 and becomes 92.
        const QSize pixels(static_cast<int>(std::ceil(step.size.width() * step.ratio)),
                           static_cast<int>(std::ceil(step.size.height() * step.ratio)));
        QImage target(pixels, QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(step.ratio);
        target.fill(Qt::white);
        // A region of several rectangles: each is put down under its own clip.
        const QRegion region = QRegion(0, 0, 30, 50) + QRegion(40, 10, 21, 40) + QRegion(5, 45, 50, 5);
        QPainter painter(&target);
        cache.paint(painter, region, step.size, {step.look}, draw, {inside, step.plain});
        // The painter must be finished before the image is compared.
        painter.end();
        drawn += step.drawsAgain ? 1 : 0;
        EXPECT_EQ(cache.drawn(), drawn) << step.size.width() << " at " << step.ratio;
        // The plain area is kept only when the claimed colour is what was really drawn and the
        // ratio is a whole number. At 1.5, round() gives 2, so the area must be empty although the
        // claim is right.
        const bool plain = step.plain == fill && step.ratio == std::round(step.ratio);
        EXPECT_EQ(cache.plainArea().isEmpty(), !plain) << step.size.width() << " at " << step.ratio;

        QImage expected(pixels, QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(step.ratio);
        expected.fill(Qt::white);
        // The reference is the same drawing made directly under the region as clip. It must match
        // in every step, also where the claim was wrong, so a refused claim may cost speed but not
        // change the picture.
        QPainter direct(&expected);
        direct.setClipRegion(region);
        draw(direct);
        direct.end();
        EXPECT_EQ(target, expected) << "the picture is what the drawing paints, only in the region, at "
                                    << step.size.width() << " at " << step.ratio;
    }
    EXPECT_TRUE(cache.holdsPicture());
    // After clear() the cache must hold no picture.
    cache.clear();
    EXPECT_FALSE(cache.holdsPicture());
}

// A rounded rectangle is the same along its straight edges, so a small picture with the four
// corners can stand for any larger one. The test checks both the size of that picture and that the
// result equals the whole shape drawn directly.
TEST(PaintCache, ARoundedSurfaceKeepsOnlyItsCornersAndPaintsAsDrawnWhole) {
    const QColor fill(40, 90, 200, 150);
    struct Case {
        QSize size;
        double ratio;
        double radius;
        // The picture kept, in device pixels.
        QSize kept;
    };
    // The small picture is twice the radius rounded up, plus one, times the ratio: radius 18 gives
    // 37, or 74 at ratio 2, and radius 10.5 gives 23, or 46 at ratio 2. The full size is kept
    // where a side is shorter than that (36 by 80), where the ratio is not whole (61 by 50 at 1.5
    // gives 92 by 75) and where the radius is 0.
    const Case cases[] = {
        {{60, 50}, 1, 18, {37, 37}},   {{300, 900}, 1, 18, {37, 37}}, {{300, 900}, 2, 18, {74, 74}},
        {{37, 37}, 1, 18, {37, 37}},   {{36, 80}, 1, 18, {36, 80}},   {{37, 90}, 2, 10.5, {46, 46}},
        {{61, 50}, 1.5, 18, {92, 75}}, {{120, 40}, 1, 0, {120, 40}},
    };
    for (const Case& c : cases) {
        const QSize pixels(static_cast<int>(std::ceil(c.size.width() * c.ratio)),
                           static_cast<int>(std::ceil(c.size.height() * c.ratio)));
        const auto canvas = [&] {
            QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            image.fill(Qt::white);
            return image;
        };
        // Several rectangles, through each corner and the inside.
        const QRegion region = QRegion(0, 0, c.size.width() / 2 + 3, c.size.height() / 3) +
                               QRegion(c.size.width() / 3, c.size.height() / 2, c.size.width(), c.size.height()) +
                               QRegion(c.size.width() - 7, 0, 7, 9) + QRegion(0, c.size.height() - 5, 6, 5);
        TirelPaintCache cache;
        // Two canvases are needed because the fill is translucent: painting twice on one would
        // blend the surface over itself.
        QImage first = canvas();
        QImage target = canvas();
        {
            // The inner scope ends the painter before its image is read or compared.
            QPainter painter(&first);
            cache.paintRounded(painter, region, c.size, c.radius, fill);
        }
        {
            QPainter painter(&target);
            cache.paintRounded(painter, region, c.size, c.radius, fill); // once drawn, only put down
        }
        const std::string what = std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()) + " at " +
                                 std::to_string(c.ratio) + " radius " + std::to_string(c.radius);
        // Two calls with the same size, radius and fill must have made the picture once; the
        // second only puts it down.
        EXPECT_EQ(cache.drawn(), 1u) << what;
        EXPECT_EQ(cache.pictureSize(), c.kept) << what;

        QImage expected = canvas();
        QPainter direct(&expected);
        direct.setClipRegion(region);
        direct.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(QPointF(0, 0), c.size), c.radius, c.radius);
        direct.fillPath(shape, fill);
        direct.end();
        EXPECT_EQ(first, expected) << what;
        EXPECT_EQ(target, expected) << what;
    }
}
