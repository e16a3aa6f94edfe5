#include "QuarnoTirel/Shell/TirelStatusItem.h"

#include "QuarnoTirel/Shell/TirelAppIcon.h"

#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <algorithm>
#include <cmath>

namespace quarno {

QString TirelStatusItem::title(std::optional<double> cpu) {
    if (!cpu || !std::isfinite(*cpu)) return QStringLiteral("CPU —");
    return QStringLiteral("CPU %1%").arg(static_cast<long long>(std::round(*cpu)));
}

TirelStatusItem::TirelStatusItem(QObject* parent)
    : QObject(parent), tray_(new QSystemTrayIcon(TirelAppIcon::icon(), this)) {
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger && menu_) menu_->popup(QCursor::pos());
    });
}

TirelStatusItem::~TirelStatusItem() { tray_->hide(); }

void TirelStatusItem::setMenu(QMenu* menu) {
    menu_ = menu;
    tray_->setContextMenu(menu);
}

void TirelStatusItem::setTitle(const QString& title) {
    if (title == title_ && !tray_->icon().isNull()) return;
    title_ = title;
    redraw();
}

void TirelStatusItem::setToolTip(const QString& toolTip) { tray_->setToolTip(toolTip); }
void TirelStatusItem::show() { tray_->show(); }
void TirelStatusItem::hide() { tray_->hide(); }

// Two lines in a square: "CPU" above the figure, so the number stays readable in a
// small slot. Drawn at several sizes so the tray picks a sharp one.
void TirelStatusItem::redraw() {
    const QString figure = title_.startsWith(QLatin1String("CPU ")) ? title_.mid(4) : title_;
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x12, 0x1e, 0x19));
        painter.drawRoundedRect(QRectF(0, 0, size, size), size * 0.18, size * 0.18);
        QFont font = QGuiApplication::font();
        font.setBold(true);
        font.setPixelSize(std::max(6, static_cast<int>(size * 0.34)));
        painter.setFont(font);
        painter.setPen(QColor(0x66, 0xe2, 0xa0));
        const QRectF top(0, 0, size, size * 0.46);
        painter.drawText(top, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("CPU"));
        QFont numberFont = font;
        QFontMetrics metrics(numberFont);
        int pixel = numberFont.pixelSize();
        while (pixel > 5 && QFontMetrics(numberFont).horizontalAdvance(figure) > size - 2) {
            numberFont.setPixelSize(--pixel);
        }
        painter.setFont(numberFont);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, size * 0.5, size, size * 0.5), Qt::AlignHCenter | Qt::AlignTop, figure);
        painter.end();
        icon.addPixmap(pixmap);
    }
    tray_->setIcon(icon);
}

} // namespace quarno
