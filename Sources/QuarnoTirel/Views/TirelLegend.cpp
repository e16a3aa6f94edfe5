/*
 * Builds one row of swatch, title and value, in which the style decides the sizes and whether the
 * value sits beside the title or at the far side.
 */
#include "QuarnoTirel/Views/TirelLegend.h"

#include "QuarnoTirel/Views/TirelSwatch.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QHBoxLayout>

namespace quarno {

TirelLegend::TirelLegend(const QString& title, const QString& value, DynamicColor color, Style style, QWidget* parent)
    : QWidget(parent) {
    const bool summary = style == Style::summary;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(summary ? 5 : 4);
    title_ = new TirelText(title, TirelPalette::secondary());
    value_ = new TirelText(value, TirelPalette::primary());
    value_->setFigure(true);
    const int side = summary ? 7 : 6;
    row->addWidget(new TirelSwatch(color, QSize(side, side), 1), 0, Qt::AlignVCenter);
    row->addWidget(title_, 0, Qt::AlignVCenter);
    // The stretch takes up the spare width; the fixed 4 still adds distance between title and
    // value when there is none.
    if (summary) {
        row->addSpacing(4);
        row->addStretch(1);
    }
    row->addWidget(value_, 0, Qt::AlignVCenter);
    // The accessible name holds the title alone, so setValue() has no need to renew it.
    setAccessibleName(title);
}

void TirelLegend::setValue(const QString& value) { value_->setTextIfChanged(value); }
QString TirelLegend::title() const { return title_->text(); }
QString TirelLegend::value() const { return value_->text(); }

} // namespace quarno
