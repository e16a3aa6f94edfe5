#include "QuarnoTirel/Visuals/TirelBlockTitle.h"

#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelInfo.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace quarno {

namespace {

// A heading on one line where it fits, wrapped at its words where a longer language's does not:
// it asks for its whole width and gives way down to its longest word.
class WrappingTitle : public QLabel {
public:
    WrappingTitle(const QString& text, QWidget* parent) : QLabel(text, parent) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
    }
    QSize sizeHint() const override { return oneLine().size() + QSize(2, 0); }
    QSize minimumSizeHint() const override {
        int longest = 0;
        for (const QString& word : text().split(u' ', Qt::SkipEmptyParts))
            longest = std::max(longest, fontMetrics().horizontalAdvance(word) + 1);
        return {longest, oneLine().height()};
    }
    int heightForWidth(int width) const override {
        return width >= sizeHint().width() ? oneLine().height() : QLabel::heightForWidth(width);
    }

private:
    // Asked for on every layout pass; the heading's text and font seldom change.
    QRect oneLine() const {
        if (text() != measuredText_ || font() != measuredFont_) {
            measuredText_ = text();
            measuredFont_ = font();
            measured_ = fontMetrics().boundingRect(QRect(0, 0, 4000, 2000), 0, measuredText_);
        }
        return measured_;
    }

    mutable QString measuredText_;
    mutable QFont measuredFont_;
    mutable QRect measured_;
};

} // namespace

TirelBlockTitle::TirelBlockTitle(QString title, std::optional<QString> help, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    title_ = new WrappingTitle(title, this);
    title_->setFont(TirelFonts::system(13, QFont::DemiBold));
    row->addWidget(title_);
    if (help) {
        info_ = new TirelInfo(*help, this);
        row->addWidget(info_);
    }
    row->addStretch(1);
}

} // namespace quarno
