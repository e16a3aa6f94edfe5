#include "QuarnoTirel/Visuals/TirelBlockTitle.h"

#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelInfo.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quarno {

TirelBlockTitle::TirelBlockTitle(QString title, std::optional<QString> help, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    title_ = new QLabel(title, this);
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(TirelFonts::system(13, QFont::DemiBold));
    row->addWidget(title_);
    if (help) {
        info_ = new TirelInfo(*help, this);
        row->addWidget(info_);
    }
    row->addStretch(1);
}

} // namespace quarno
