#pragma once

#include "QuarnoUI/DynamicColor.h"

#include <QLabel>

#include <optional>

namespace quarno {

// A plain-text label in an ink that follows the appearance. Outside data (process and
// interface names, paths) is safe in it: it never renders rich text.
class TirelText : public QLabel {
    Q_OBJECT
public:
    // Without a font the label inherits its parent's.
    TirelText(const QString& text, DynamicColor ink, std::optional<QFont> font = std::nullopt,
              QWidget* parent = nullptr);

    // Changes the text only when it differs, so selection and layout stay put.
    void setTextIfChanged(const QString& text);
    void setInk(DynamicColor ink);

    // For a one-line figure that changes with every sample: the label keeps the size of the
    // widest text of the same shape (each digit as wide as the font's widest), so a new figure
    // of that shape only repaints it and its window is not laid out again; another shape
    // resizes it. Its layout must place it at its size (an aligned item or beside a stretch);
    // the text keeps to the label's alignment within that size. A figure given its widest
    // text (such as "100.0%") is never narrower than that text's shape.
    void setFigure(bool figure, const QString& widest = QString());
    // A figure at the start of a column it is elided to (a card's headline) may take the whole
    // width: then no figure lays the window out again.
    void setFigureWidth(int width);
    bool isFigure() const { return figure_; }

    // `text` with each digit as wide as the widest digit: the widest figure of its shape.
    static QString figureShape(const QString& text, const QFontMetrics& metrics);

    // Whether `after` takes exactly the room of `before` in this font: the same text but for
    // digits of the same width, so it wraps and elides alike.
    static bool sameExtent(const QString& before, const QString& after, const QFontMetrics& metrics);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyInk();
    void fitFigure();

    DynamicColor ink_;
    bool figure_ = false;
    QString widest_;
    int figureWidth_ = 0;
    // Measured once per font: the widest text's line and the last shape's.
    QSize widestLine_;
    QString shape_;
    QSize shapeLine_;
};

} // namespace quarno
