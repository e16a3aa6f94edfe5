#pragma once

#include "QuarnoUI/DynamicColor.h"

#include <QWidget>

namespace quarno {

class TirelText;

// A colour swatch, a secondary title and a value. The compact style (6-point swatch,
// 4 apart) sits inside other rows; the summary style (7-point swatch, 5 apart, the value
// pushed to the far side) fills its row.
class TirelLegend : public QWidget {
    Q_OBJECT
public:
    enum class Style { compact, summary };

    TirelLegend(const QString& title, const QString& value, DynamicColor color, Style style = Style::compact,
                QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString title() const;
    QString value() const;

private:
    TirelText* title_;
    TirelText* value_;
};

} // namespace quarno
