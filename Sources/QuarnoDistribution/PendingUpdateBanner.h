#pragma once

#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace quarno {

class AppUpdates;

// A bar with an arrow symbol, the update status and one button, shown only while the
// button applies (`title` answers a title). The two update notices are made of it.
class PendingUpdateBanner : public QWidget {
    Q_OBJECT
public:
    PendingUpdateBanner(AppUpdates& updates, std::function<std::optional<QString>()> title,
                        std::function<void()> action, QMargins padding, QWidget* parent = nullptr);

    QLabel* messageLabel() const { return message_; }
    QPushButton* button() const { return button_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    AppUpdates& updates_;
    std::function<std::optional<QString>()> title_;
    QLabel* message_;
    QPushButton* button_;
};

} // namespace quarno
