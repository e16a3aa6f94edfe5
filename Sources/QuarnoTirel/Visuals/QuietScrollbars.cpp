#include "QuarnoTirel/Visuals/QuietScrollbars.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>

namespace quarno::QuietScrollbars {

namespace {

// Transient, thin bars over whatever style the app draws with.
class QuietStyle : public QProxyStyle {
public:
    // Fusion, as the whole app draws with it; Fusion draws transient bars that fade out.
    QuietStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ScrollBar_Transient) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_ScrollBarExtent) return 8;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* quietStyle() {
    static QStyle* const style = [] {
        auto* made = new QuietStyle;
        made->setParent(qApp);
        return made;
    }();
    return style;
}

} // namespace

void apply(QAbstractScrollArea& area) {
    QStyle* style = quietStyle();
    if (area.style() == style) return;
    area.setStyle(style);
    area.horizontalScrollBar()->setStyle(style);
    area.verticalScrollBar()->setStyle(style);
}

} // namespace quarno::QuietScrollbars
