#include "QuarnoTirel/Shell/TirelStatusItem.h"

#include "QuarnoTirel/Shell/TirelAppIcon.h"
#include "QuarnoTirel/Shell/TirelTrayIconEngine.h"

#include <QCursor>
#include <QDBusMessage>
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
#include <mutex>
#include <utility>

// Qt's own hook on method calls its objects receive (exported from Qt D-Bus since Qt 4,
// declared only in a private header): it sees a call before the object handles it, on
// the main thread.
Q_DBUS_EXPORT void qDBusAddSpyHook(void (*hook)(const QDBusMessage&));

namespace quarno {

namespace {

// Where the panel last said its tray icon was clicked. Qt passes a StatusNotifierItem's
// Activate on without the position the panel sent with it; the pointer position Qt
// knows can be far from the icon (under XWayland it is the last one over one of the
// app's windows).
std::optional<QPoint> trayClick;

void recordTrayClick(const QDBusMessage& message) {
    if (message.interface() != QLatin1String("org.kde.StatusNotifierItem") ||
        message.member() != QLatin1String("Activate"))
        return;
    const auto arguments = message.arguments();
    if (arguments.size() != 2 || arguments[0].typeId() != QMetaType::Int || arguments[1].typeId() != QMetaType::Int)
        return;
    trayClick = QPoint(arguments[0].toInt(), arguments[1].toInt());
}

} // namespace

std::optional<QPoint> TirelStatusItem::takeTrayClick() { return std::exchange(trayClick, std::nullopt); }

QPoint TirelStatusItem::menuPosition(std::optional<QPoint> click, const QRect& iconGeometry, const QPoint& pointer) {
    if (click) return *click;
    if (iconGeometry.isValid()) return iconGeometry.bottomLeft();
    return pointer;
}

QString TirelStatusItem::title(std::optional<double> cpu) {
    if (!cpu || !std::isfinite(*cpu)) return QStringLiteral("CPU —");
    return QStringLiteral("CPU %1%").arg(static_cast<long long>(std::round(*cpu)));
}

TirelStatusItem::TirelStatusItem(QObject* parent)
    : QObject(parent), tray_(new QSystemTrayIcon(TirelAppIcon::icon(), this)) {
    static std::once_flag hooked;
    std::call_once(hooked, [] { qDBusAddSpyHook(&recordTrayClick); });
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Taken on every activation, so that a position never outlives its click.
        const auto click = takeTrayClick();
        if (reason == QSystemTrayIcon::Trigger && menu_)
            menu_->popup(menuPosition(click, tray_->geometry(), QCursor::pos()));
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

bool TirelStatusItem::showMessage(const QString& title, const QString& body) {
    if (!tray_->isVisible() || !QSystemTrayIcon::supportsMessages()) return false;
    // The balloon's labels would read markup in a process name: hand them escaped rich text.
    auto rich = [](const QString& text) { return QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped()); };
    tray_->showMessage(rich(title), rich(body), TirelAppIcon::icon(), 10000);
    return true;
}

namespace {

constexpr int iconSizes[] = {16, 22, 24, 32, 48, 64};

QFont labelFont(const QFont& base, int size) {
    QFont font = base;
    font.setBold(true);
    font.setPixelSize(std::max(6, static_cast<int>(size * 0.34)));
    return font;
}

} // namespace

// Only the figure changes from sample to sample: the rest is drawn once per size and font.
const std::vector<QPixmap>& TirelStatusItem::backgrounds(const QFont& font) {
    if (!backgrounds_.empty() && font == backgroundFont_) return backgrounds_;
    backgrounds_.clear();
    backgroundFont_ = font;
    for (int size : iconSizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x12, 0x1e, 0x19));
        painter.drawRoundedRect(QRectF(0, 0, size, size), size * 0.18, size * 0.18);
        painter.setFont(labelFont(font, size));
        painter.setPen(QColor(0x66, 0xe2, 0xa0));
        painter.drawText(QRectF(0, 0, size, size * 0.46), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("CPU"));
        painter.end();
        backgrounds_.push_back(std::move(pixmap));
    }
    return backgrounds_;
}

// Two lines in a square: "CPU" above the figure, so the number stays readable in a
// small slot. Drawn at several sizes so the tray picks a sharp one.
void TirelStatusItem::redraw() {
    const QString figure = title_.startsWith(QLatin1String("CPU ")) ? title_.mid(4) : title_;
    const QFont base = QGuiApplication::font();
    const auto& squares = backgrounds(base);
    std::vector<QPixmap> pictures;
    pictures.reserve(squares.size());
    for (std::size_t n = 0; n < squares.size(); ++n) {
        const int size = iconSizes[n];
        QPixmap pixmap = squares[n];
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont numberFont = labelFont(base, size);
        int pixel = numberFont.pixelSize();
        while (pixel > 5 && QFontMetrics(numberFont).horizontalAdvance(figure) > size - 2) {
            numberFont.setPixelSize(--pixel);
        }
        painter.setFont(numberFont);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, size * 0.5, size, size * 0.5), Qt::AlignHCenter | Qt::AlignTop, figure);
        painter.end();
        pictures.push_back(std::move(pixmap));
    }
    tray_->setIcon(QIcon(new TirelTrayIconEngine(std::move(pictures))));
}

} // namespace quarno
