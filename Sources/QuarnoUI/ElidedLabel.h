#pragma once

#include <QLabel>

namespace quarno {

// One line of plain text that gives way to its neighbours: what does not fit ends in "…",
// and the whole text is the tooltip. For names and other outside text of any length.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    QString fullText() const { return full_; }

    // As wide as the whole text; at least an initial and "…".
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refit();

    QString full_;
};

} // namespace quarno
