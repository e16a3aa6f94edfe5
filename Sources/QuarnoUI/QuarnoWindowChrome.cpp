/*
 * Attaches one helper object to a titled window, which then keeps the background and the title bar
 * hint in step with the appearance. The helper is a child of the window and listens through an
 * event filter, so it needs no caller after apply and goes away with the window. Its object name
 * is the mark by which isApplied finds it.
 */
#include "QuarnoUI/QuarnoWindowChrome.h"

#include "QuarnoPlatform/Appearance.h"
#include "QuarnoPlatform/TitleBarScheme.h"
#include "QuarnoUI/AppTheme.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace quarno::QuarnoWindowChrome {

namespace {

const char* const chromeName = "quarnoWindowChrome";

// Keeps the window's background on the canvas colour of the appearance the app is in, and
// asks for a title bar of the same appearance where the window manager takes the hint.
class CanvasKeeper : public QObject {
public:
    explicit CanvasKeeper(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QLatin1StringView(chromeName));
        window->installEventFilter(this);
        refresh();
    }

    // Returns false on every path, so the window still handles each event itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
            refresh();
            break;
        case QEvent::Show:
        case QEvent::WinIdChange:
            hintTitleBar();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Reads the application's palette for this widget, not the window's own, whose Window colour
    // refresh overwrites.
    ColorScheme scheme() const { return Appearance::schemeOf(QApplication::palette(window_)); }

    // The hint belongs to a native window, so it is sent again when the scheme or the window
    // handle changes. Both are remembered only on success, so a refused hint is tried again at the
    // next event.
    void hintTitleBar() {
        if (hinted_ == scheme() && window_->windowHandle() == hintedWindow_) return;
        if (TitleBarScheme::set(window_->windowHandle(), scheme())) {
            hinted_ = scheme();
            hintedWindow_ = window_->windowHandle();
        }
    }

    void refresh() {
        // Before the native window exists there is nothing to hint; the Show and WinIdChange
        // events catch up later.
        if (window_->windowHandle()) hintTitleBar();
        const QColor canvas = AppTheme::canvas().resolved(scheme());
        // setPalette raises another PaletteChange, which the filter sends back here. This check
        // ends that round trip.
        if (window_->palette().color(QPalette::Window) == canvas && window_->autoFillBackground()) return;
        // Only the window colour is ours; every other role keeps following the app's palette.
        QPalette palette;
        palette.setColor(QPalette::Window, canvas);
        window_->setPalette(palette);
        window_->setAutoFillBackground(true);
    }

    QWidget* window_;
    std::optional<ColorScheme> hinted_;
    QWindow* hintedWindow_ = nullptr;
};

} // namespace

bool isTitled(const QWidget* window) {
    if (!window || !window->isWindow()) return false;
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) return false;
    const Qt::WindowType type = window->windowType();
    // Compared as whole values, not as bits: Qt::Tool and Qt::Popup also contain the Qt::Window
    // bit and would pass a flag test.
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
