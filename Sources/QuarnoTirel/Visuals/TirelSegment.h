#pragma once

#include <QToolButton>

namespace quarno {

// One segment of a small segmented picker. The selected segment is tinted with the
// accent so it stands out from the faint unselected ones in both appearances, which the
// style's own checked buttons do not do on a dark palette.
class TirelSegment : public QToolButton {
    Q_OBJECT
public:
    explicit TirelSegment(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // The fills, resolved against a widget's appearance.
    static QColor selectedFill(const QWidget& appearance);
    static QColor unselectedFill(const QWidget& appearance);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quarno
