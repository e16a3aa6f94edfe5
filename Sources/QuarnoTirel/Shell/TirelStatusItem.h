#pragma once

#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class QMenu;
class QSystemTrayIcon;

namespace quarno {

// The tray entry: a title such as "CPU 43%" drawn into the icon (trays show icons only)
// and kept as text, a tooltip, and a menu that a left click opens too.
class TirelStatusItem : public QObject {
    Q_OBJECT
public:
    // "CPU —" without a finite reading, else the value rounded half away from zero.
    static QString title(std::optional<double> cpu);
    // Where a left click opens the menu: where the panel said the click was, else below
    // the icon, else at the pointer.
    static QPoint menuPosition(std::optional<QPoint> click, const QRect& iconGeometry, const QPoint& pointer);

    explicit TirelStatusItem(QObject* parent = nullptr);
    ~TirelStatusItem() override;

    void setMenu(QMenu* menu);
    void setTitle(const QString& title);
    void setToolTip(const QString& toolTip);
    void show();
    void hide();
    // The tray icon's own message, where the tray shows one; false when it cannot.
    bool showMessage(const QString& title, const QString& body);

    const QString& titleText() const { return title_; }
    QSystemTrayIcon* trayIcon() const { return tray_; }

private:
    static std::optional<QPoint> takeTrayClick();
    void redraw();
    const std::vector<QPixmap>& backgrounds(const QFont& font);

    QSystemTrayIcon* tray_;
    QPointer<QMenu> menu_;
    QString title_;
    // The square and its "CPU" line at every size, as drawn with `backgroundFont_`.
    std::vector<QPixmap> backgrounds_;
    QFont backgroundFont_;
};

} // namespace quarno
