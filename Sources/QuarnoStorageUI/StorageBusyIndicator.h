#pragma once

#include <QWidget>

class QTimer;

namespace quarno {

// An indeterminate spinner; it animates only while it is shown.
class StorageBusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit StorageBusyIndicator(int diameter, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {diameter_, diameter_}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int diameter_;
    int step_ = 0;
    QTimer* timer_;
};

} // namespace quarno
