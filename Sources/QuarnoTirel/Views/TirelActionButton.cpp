/*
 * Turns a content widget into a button that takes the mouse itself, then uses contentAt to find
 * which part of the content lies under the pointer. Hover help and mouse context menus are passed
 * to that part, while clicks run the stored action. Sizes come from the layout around the content.
 */
#include "QuarnoTirel/Views/TirelActionButton.h"

#include "QuarnoTirel/Views/TirelSymbols.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QVBoxLayout>

namespace quarno {

TirelActionButton::TirelActionButton(QWidget* content, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), content_(content), action_(std::move(action)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    // Presses over the content land on the button this way; a child that took them would leave the
    // button without a click.
    content_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // action_ is read at each click, so setAction takes effect without a new connection, and an
    // empty function does nothing.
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
    // Tooltips may be read as markup, so the label is escaped here; the accessible name is plain
    // text and takes it as it is.
    button->setToolTip(label.toHtmlEscaped());
    button->setAccessibleName(label);
    return button;
}

void TirelActionButton::setSelected(bool selected) {
    // This must come first: setChecked does nothing on a button that is not checkable.
    setCheckable(true);
    setChecked(selected);
}

QSize TirelActionButton::sizeHint() const { return layout()->sizeHint(); }
QSize TirelActionButton::minimumSizeHint() const { return layout()->minimumSize(); }
bool TirelActionButton::hasHeightForWidth() const { return layout()->hasHeightForWidth(); }
int TirelActionButton::heightForWidth(int width) const { return layout()->heightForWidth(width); }

// Null where the point meets no child of the content, such as its bare background.
QWidget* TirelActionButton::contentAt(QPoint position) const {
    return content_->childAt(content_->mapFrom(this, position));
}

bool TirelActionButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Climbs from the innermost part towards the button and shows the first tooltip found, so
        // a row's help wins over its card's. A tooltip on the button itself skips this search.
        for (QWidget* part = contentAt(help->pos()); part && part != this; part = part->parentWidget())
            if (!part->toolTip().isEmpty()) {
                QToolTip::showText(help->globalPos(), part->toolTip(), part);
                return true;
            }
    }
    return QAbstractButton::event(event);
}

void TirelActionButton::contextMenuEvent(QContextMenuEvent* event) {
    // A request from the keyboard has no part under the pointer, so it is ignored here and goes on
    // to the parent.
    QWidget* part = event->reason() == QContextMenuEvent::Mouse ? contentAt(event->pos()) : nullptr;
    // The forwarded event climbs back up through this button: it must not go round again.
    if (!part || forwarding_) {
        event->ignore();
        return;
    }
    forwarding_ = true;
    QContextMenuEvent forwarded(event->reason(), part->mapFrom(this, event->pos()), event->globalPos(),
                                event->modifiers());
    // sendEvent returns only after delivery is over, so the event can live on the stack and the
    // flag covers just that time.
    QCoreApplication::sendEvent(part, &forwarded);
    forwarding_ = false;
    event->setAccepted(forwarded.isAccepted());
}

// QAbstractButton leaves paintEvent pure virtual, so the empty body is needed.
void TirelActionButton::paintEvent(QPaintEvent*) {}

} // namespace quarno
