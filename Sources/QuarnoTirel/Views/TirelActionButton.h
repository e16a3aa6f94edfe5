#pragma once

#include <QAbstractButton>

#include <functional>

namespace quarno {

// A flat button around any content: it draws nothing of its own, so the content (an
// icon, a card) is the whole look. Assistive technologies see a button; `setSelected`
// gives it the checked state without a click ever changing that state by itself. Clicks
// are the button's, but a context menu and hover help belong to the part of the content
// under the pointer (a process row of a card), when it has them.
class TirelActionButton : public QAbstractButton {
    Q_OBJECT
public:
    TirelActionButton(QWidget* content, std::function<void()> action, QWidget* parent = nullptr);
    // An icon-only button of a fixed size with the same help text and spoken label.
    static TirelActionButton* icon(const QString& symbol, const QString& label, int size, std::function<void()> action,
                                   QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    void setSelected(bool selected);
    void setAction(std::function<void()> action) { action_ = std::move(action); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    // The content takes no mouse events itself: the part of it under a point of the button.
    QWidget* contentAt(QPoint position) const;

    QWidget* content_;
    bool forwarding_ = false;
    std::function<void()> action_;
};

} // namespace quarno
