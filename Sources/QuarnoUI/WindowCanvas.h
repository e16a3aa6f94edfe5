#pragma once

#include "QuarnoUI/DynamicColor.h"

#include <QWidget>

namespace quarno {

// Content on a background that fills the whole area and never takes a click. Whichever
// window the canvas ends up in gets the family's chrome, also when it moves to another.
class WindowCanvas : public QWidget {
    Q_OBJECT
public:
    WindowCanvas(QWidget* content, QWidget* background, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    QWidget* background() const { return background_; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* content_;
    QWidget* background_;
};

// A plain fill with a dynamic colour, e.g. AppTheme::canvas().
class ColorFill : public QWidget {
    Q_OBJECT
public:
    explicit ColorFill(DynamicColor color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DynamicColor color_;
};

// The content placed on the window canvas.
WindowCanvas* quarnoWindowCanvas(QWidget* content, QWidget* background);
WindowCanvas* quarnoWindowCanvas(QWidget* content, const DynamicColor& background);

} // namespace quarno
