#include "QuarnoTirel/Visuals/QuietScrollbars.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>

namespace quarno::QuietScrollbars {

namespace {

// Transient, thin bars over whatever style the app draws with.
class QuietStyle : public QProxyStyle {
public:
    QuietStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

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
    // One per application style: the app may switch from its desktop style to Fusion.
    static QPointer<QStyle> style;
    static QString baseName;
    const QString current = QApplication::style()->name();
    if (!style || baseName != current) {
        style = new QuietStyle;
        style->setParent(qApp);
        baseName = current;
    }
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
