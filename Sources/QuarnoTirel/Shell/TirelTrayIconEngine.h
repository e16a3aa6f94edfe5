#pragma once

#include <QIconEngine>
#include <QPixmap>

#include <vector>

namespace quarno {

// The tray icon's pictures, one per size, handed out as they are for every mode and state.
// An icon made of pixmaps keeps each picture it hands out in the application's pixmap cache
// under that picture's own key, so a tray icon drawn anew every sample would fill the cache
// with figures no longer shown and push out the pictures kept there for painting.
class TirelTrayIconEngine : public QIconEngine {
public:
    explicit TirelTrayIconEngine(std::vector<QPixmap> pixmaps);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    // The smallest picture at least as large as `size` both ways, else the largest.
    const QPixmap* bestFor(const QSize& size) const;

    std::vector<QPixmap> pixmaps_; // smallest first
};

} // namespace quarno
