#include "QuarnoTestSupport/QtPrinting.h"
#include "QuarnoTirel/Views/TirelText.h"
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

} // namespace

// A figure beside a stretch, as in a legend or a heading: a new figure of the same shape only
// repaints; any other shape lays the window out again and is shown whole.
TEST(FigureText, OnlyANewShapeLaysTheWindowOutAgain) {
    const struct {
        QString from;
        QString to;
        bool laysOut;
        QString widest = {};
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
    };
    for (const auto& c : cases) {
        QWidget window;
        auto* line = new QHBoxLayout(&window);
        line->addWidget(new TirelText(QStringLiteral("CPU"), TirelPalette::secondary()));
        line->addStretch(1);
        auto* figure = new TirelText(c.from, TirelPalette::primary());
        figure->setFigure(true, c.widest);
        line->addWidget(figure, 0, Qt::AlignVCenter);
        window.resize(480, 60);
        window.show();
        QCoreApplication::processEvents();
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
        if (c.to.size() < c.from.size() && c.widest.isEmpty()) {
            EXPECT_LT(figure->width(), before.width()) << to << " gives room back";
        }
        EXPECT_GE(figure->width(), figure->fontMetrics().horizontalAdvance(c.to)) << to << " shows whole";
        EXPECT_LE(figure->geometry().right(), window.contentsRect().right()) << to;
        window.removeEventFilter(&requests);
    }
}
