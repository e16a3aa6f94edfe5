#include "QuarnoTirel/Shell/TirelPanel.h"

#include "QuarnoPlatform/StickyWindow.h"

namespace quarno {

TirelPanel::TirelPanel(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setWindowTitle(QStringLiteral("quarno Tirel overlay"));
}

void TirelPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    StickyWindow::apply(windowHandle());
}

} // namespace quarno
