#include "QuarnoTirel/Views/TirelDetailRow.h"

#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QHBoxLayout>

namespace quarno {

TirelDetailRow::TirelDetailRow(const QString& title, const QString& value, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    title_ = new TirelText(title, TirelPalette::secondary());
    value_ = new TirelText(value, TirelPalette::primary());
    value_->setWordWrap(true);
    value_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    row->addWidget(title_, 0, Qt::AlignTop);
    row->addStretch(1);
    // The value keeps its one-line width while it fits; the spacer takes what is left.
    row->addWidget(value_, 0, Qt::AlignTop);
    setAccessibleName(title);
}

void TirelDetailRow::setValue(const QString& value) { value_->setTextIfChanged(value); }
QString TirelDetailRow::title() const { return title_->text(); }
QString TirelDetailRow::value() const { return value_->text(); }

} // namespace quarno
