#pragma once

#include <QAbstractButton>

#include <functional>

namespace quarno {

// A flat button around any content: it draws nothing of its own, so the content (an
// icon, a card) is the whole look. Assistive technologies see a button; `setSelected`
// gives it the checked state without a click ever changing that state by itself.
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
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    QWidget* content_;
    std::function<void()> action_;
};

} // namespace quarno
