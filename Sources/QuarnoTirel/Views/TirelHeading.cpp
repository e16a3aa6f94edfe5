/*
 * Lays out a title and a larger value on one shared baseline, with a stretch between them that
 * pushes the value to the far side; the value alone can change after construction.
 */
#include "QuarnoTirel/Views/TirelHeading.h"

#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QHBoxLayout>

namespace quarno {

TirelHeading::TirelHeading(const QString& title, const QString& value, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    title_ = new TirelText(title, TirelPalette::primary(), TirelFonts::system(13, QFont::DemiBold));
    value_ = new TirelText(value, TirelPalette::primary(), TirelFonts::system(21, QFont::DemiBold));
    value_->setFigure(true);
    // Both labels need the baseline flag: centred, the 13-point title would stand higher than the
    // foot of the 21-point value.
    row->addWidget(title_, 0, Qt::AlignBaseline);
    row->addStretch(1);
    row->addWidget(value_, 0, Qt::AlignBaseline);
}

void TirelHeading::setValue(const QString& value) { value_->setTextIfChanged(value); }
QString TirelHeading::value() const { return value_->text(); }

} // namespace quarno
