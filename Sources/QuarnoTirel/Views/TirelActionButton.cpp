#include "QuarnoTirel/Views/TirelActionButton.h"

#include "QuarnoTirel/Views/TirelSymbols.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QVBoxLayout>

namespace quarno {

TirelActionButton::TirelActionButton(QWidget* content, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), content_(content), action_(std::move(action)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    content_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_) action_();
    });
}

TirelActionButton* TirelActionButton::icon(const QString& symbol, const QString& label, int size,
                                           std::function<void()> action, QWidget* parent) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TirelSymbol(symbol, TirelPalette::secondary(), 14), 0, Qt::AlignCenter);
    auto* button = new TirelActionButton(holder, std::move(action), parent);
    button->setFixedSize(size, size);
    button->setToolTip(label.toHtmlEscaped());
    button->setAccessibleName(label);
    return button;
}

void TirelActionButton::setSelected(bool selected) {
    setCheckable(true);
    setChecked(selected);
}

QSize TirelActionButton::sizeHint() const { return layout()->sizeHint(); }
QSize TirelActionButton::minimumSizeHint() const { return layout()->minimumSize(); }
bool TirelActionButton::hasHeightForWidth() const { return layout()->hasHeightForWidth(); }
int TirelActionButton::heightForWidth(int width) const { return layout()->heightForWidth(width); }

void TirelActionButton::paintEvent(QPaintEvent*) {}

} // namespace quarno
