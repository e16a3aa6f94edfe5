#pragma once

#include <QWidget>

namespace quarno {

// A small "i" in a circle whose tooltip and accessible name are the help text.
class TirelInfo : public QWidget {
    Q_OBJECT
public:
    explicit TirelInfo(QString text, QWidget* parent = nullptr);

    QString text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

} // namespace quarno
