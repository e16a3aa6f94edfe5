#pragma once

#include "QuarnoUI/DynamicColor.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace quarno {

namespace TirelSymbols {

// A bundled symbol drawn in one colour; the "terminal" symbol for an unknown name.
QPixmap pixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 1.0);
bool exists(const QString& name);

} // namespace TirelSymbols

// A symbol in a colour that follows the appearance. Silent for assistive technologies.
class TirelSymbol : public QWidget {
    Q_OBJECT
public:
    TirelSymbol(QString name, DynamicColor color, int size, QWidget* parent = nullptr);

    void setName(const QString& name);
    QString name() const { return name_; }

    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    DynamicColor color_;
    int size_;
};

} // namespace quarno
