#include "QuarnoTirel/Shell/TirelPanel.h"

#include "QuarnoPlatform/StickyWindow.h"

#include <QTimer>

namespace quarno {

TirelPanel::TirelPanel(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setWindowTitle(tr("quarno Tirel overlay"));
}

void TirelPanel::setCompositorActive(bool active) {
    compositorActive_ = active;
    applyWindowKind();
}

// The alpha channel is chosen when the native window is made: a hidden panel drops its
// window and gets the right kind at the next show; a shown one keeps its kind until it
// hides, and meanwhile the content draws as the current state allows.
void TirelPanel::applyWindowKind() {
    const bool translucent = testAttribute(Qt::WA_TranslucentBackground);
    if (translucent != compositorActive_ && !isVisible()) {
        if (testAttribute(Qt::WA_WState_Created)) destroy(true, true);
        setAttribute(Qt::WA_TranslucentBackground, compositorActive_);
    }
    const bool composited = isComposited();
    if (composited == lastComposited_) return;
    lastComposited_ = composited;
    emit compositedChanged(composited);
}

void TirelPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    StickyWindow::apply(windowHandle());
}

void TirelPanel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Not inside the hide itself: the window system may still be using the window.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible()) applyWindowKind();
    });
}

} // namespace quarno
