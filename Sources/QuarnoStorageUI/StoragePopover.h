#pragma once

#include <QFrame>

#include <functional>

namespace quarno {

// A small panel that opens under a button and closes on a click elsewhere or Escape.
class StoragePopover : public QFrame {
    Q_OBJECT
public:
    // `closed` runs whenever the popover goes away.
    StoragePopover(QWidget* content, std::function<void()> closed, QWidget* parent);

    void showBelow(QWidget* anchor);
    QWidget* content() const { return content_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* content_;
    std::function<void()> closed_;
};

} // namespace quarno
