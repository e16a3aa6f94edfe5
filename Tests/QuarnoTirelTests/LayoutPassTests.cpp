#include "QuarnoTestSupport/QtPrinting.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelMetricTile.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>

using namespace quarno;

namespace {

// Counts the layout passes a window is asked for.
struct LayoutRequests final : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) ++count;
        return false;
    }
};

// Lets the window finish what showing it started (polish, first layout passes).
void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

} // namespace

// A figure beside a stretch, as in a legend or a heading: a new figure of the same shape only
// repaints; any other shape lays the window out again and is shown whole.
TEST(FigureText, OnlyANewShapeLaysTheWindowOutAgain) {
    const struct {
        QString from;
        QString to;
        bool laysOut;
        QString widest = {};
        int room = 0;
    } cases[] = {
        {QStringLiteral("12.3%"), QStringLiteral("45.6%"), false},
        {QStringLiteral("1.07 GiB"), QStringLiteral("8.91 GiB"), false},
        {QStringLiteral("9.9%"), QStringLiteral("10.0%"), true},
        {QStringLiteral("100.0%"), QStringLiteral("5.0%"), true},
        {QStringLiteral("980 MiB"), QStringLiteral("1.2 GiB"), true},
        // A longer language's (here the pseudo-translation's) figure.
        {QStringLiteral("0.0%"), QStringLiteral("[Ŵāŗţēţ ăūƒ đēŋ Śţăŕţ: 0,0 %]"), true},
        // Given its widest figure, a figure keeps the room of it.
        {QStringLiteral("5.0%"), QStringLiteral("100.0%"), false, QStringLiteral("100.0%")},
        {QStringLiteral("100.0%"), QStringLiteral("5.0%"), false, QStringLiteral("100.0%")},
        {QStringLiteral("5.0%"), QStringLiteral("[Ŵāŗţēţ: 5,0 %]"), true, QStringLiteral("100.0%")},
        // Given its room, it keeps that while its figures fit.
        {QStringLiteral("5.0%"), QStringLiteral("8.87 GiB"), false, {}, 200},
        {QStringLiteral("5.0%"), QStringLiteral("[Ŵāŗţēţ ăūƒ đēŋ Śţăŕţ: 1 234 567 890 kB/s]"), true, {}, 200},
    };
    for (const auto& c : cases) {
        QWidget window;
        auto* line = new QHBoxLayout(&window);
        line->addWidget(new TirelText(QStringLiteral("CPU"), TirelPalette::secondary()));
        line->addStretch(1);
        auto* figure = new TirelText(c.from, TirelPalette::primary());
        figure->setFigure(true, c.widest);
        figure->setFigureWidth(c.room);
        line->addWidget(figure, 0, Qt::AlignVCenter);
        window.resize(480, 60);
        window.show();
        settle();
        LayoutRequests requests;
        window.installEventFilter(&requests);
        const QSize before = figure->size();

        figure->setTextIfChanged(c.to);
        QCoreApplication::processEvents();

        EXPECT_EQ(requests.count > 0, c.laysOut) << c.from.toStdString() << " → " << c.to.toStdString();
        const std::string to = c.to.toStdString();
        if (!c.laysOut) {
            EXPECT_EQ(figure->size(), before) << to;
        }
        if (c.to.size() < c.from.size() && c.widest.isEmpty() && c.room == 0) {
            EXPECT_LT(figure->width(), before.width()) << to << " gives room back";
        }
        EXPECT_GE(figure->width(), figure->fontMetrics().horizontalAdvance(c.to)) << to << " shows whole";
        EXPECT_LE(figure->geometry().right(), window.contentsRect().right()) << to;
        window.removeEventFilter(&requests);
    }
}

// Two tiles share a row. A value of another width that still fits its tile repaints it alone;
// one too wide for it lays the row out again; and the layout learns of a skipped hint once the
// window is resized, so the tile that needs it gets its room.
TEST(MetricTile, AValueOfAnotherWidthLaysOutOnlyWhenItsTileMustChange) {
    const struct {
        QString to;
        bool laysOut;
    } cases[] = {
        {QStringLiteral("12.3 kB/s"), false},
        {QStringLiteral("888.8 MB/s"), false},
        {QStringLiteral("[Ŵāŗţēţ ăūƒ đēŋ Śţăŕţ: 1 234 567 890 kB/s]"), true},
    };
    for (const auto& c : cases) {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        auto* tile = new TirelMetricTile(QStringLiteral("Page in"), QStringLiteral("0 B/s"));
        auto* other = new TirelMetricTile(QStringLiteral("Page out"), QStringLiteral("1 B/s"));
        row->addWidget(tile);
        row->addWidget(other);
        window.resize(420, 200);
        window.show();
        settle();
        LayoutRequests requests;
        window.installEventFilter(&requests);
        const int width = tile->width();

        tile->setValue(c.to);
        QCoreApplication::processEvents();

        const std::string to = c.to.toStdString();
        EXPECT_EQ(requests.count > 0, c.laysOut) << to;
        if (!c.laysOut) {
            EXPECT_EQ(tile->width(), width) << to;
        }
        EXPECT_GE(tile->height(), tile->heightForWidth(tile->width())) << to << " is not cut";
        window.removeEventFilter(&requests);

        // Narrower, the row has room for both hints but not for equal halves.
        const int hint = tile->sizeHint().width();
        const int otherHint = other->sizeHint().width();
        if (hint > otherHint + 8 && hint + otherHint + 8 < 420) {
            window.resize(hint + otherHint + 8 + 4, 200);
            settle();
            EXPECT_GE(tile->width(), hint) << to << " gets its room";
        }
    }
}
