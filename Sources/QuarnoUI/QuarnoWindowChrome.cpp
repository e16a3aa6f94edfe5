#include "QuarnoUI/QuarnoWindowChrome.h"

#include "QuarnoUI/AppTheme.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace quarno::QuarnoWindowChrome {

namespace {

const char* const chromeName = "quarnoWindowChrome";

// Keeps the window's background on the canvas colour of the appearance the app is in.
class CanvasKeeper : public QObject {
public:
    explicit CanvasKeeper(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QLatin1StringView(chromeName));
        window->installEventFilter(this);
        refresh();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange))
            refresh();
        return false;
    }

private:
    void refresh() {
        const QColor canvas = AppTheme::canvas().resolved(QApplication::palette(window_));
        if (window_->palette().color(QPalette::Window) == canvas && window_->autoFillBackground()) return;
        // Only the window colour is ours; every other role keeps following the app's palette.
        QPalette palette;
        palette.setColor(QPalette::Window, canvas);
        window_->setPalette(palette);
        window_->setAutoFillBackground(true);
    }

    QWidget* window_;
};

} // namespace

bool isTitled(const QWidget* window) {
    if (!window || !window->isWindow()) return false;
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

bool isApplied(const QWidget* window) {
    return window && window->findChild<QObject*>(QLatin1StringView(chromeName), Qt::FindDirectChildrenOnly);
}

void apply(QWidget* window) {
    if (!isTitled(window) || isApplied(window)) return;
    new CanvasKeeper(window);
}

} // namespace quarno::QuarnoWindowChrome
