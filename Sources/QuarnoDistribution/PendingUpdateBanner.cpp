/*
 * Lays out a one-row notice and keeps it in step with the update state. Whenever AppUpdates emits
 * changed, refresh asks the title callback again, and its answer decides both whether the bar is
 * visible and what its button says. A click runs the action callback given by the creator. The
 * updates object is kept by reference, so it must stay alive as long as refresh can run.
 */
#include "QuarnoDistribution/PendingUpdateBanner.h"

#include "QuarnoDistribution/AppUpdates.h"
#include "QuarnoDistribution/UpdateViewParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace quarno {

PendingUpdateBanner::PendingUpdateBanner(AppUpdates& updates, std::function<std::optional<QString>()> title,
                                         std::function<void()> action, QMargins padding, QWidget* parent)
    : QWidget(parent), updates_(updates), title_(std::move(title)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(12);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(
        QIcon::fromTheme(QStringLiteral("go-down"), style()->standardIcon(QStyle::SP_ArrowDown)).pixmap(18, 18));
    message_ = new QLabel(this);
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    button_ = UpdateViewParts::button(QString(), this);
    layout->addWidget(symbol, 0, Qt::AlignVCenter);
    layout->addWidget(message_, 1, Qt::AlignVCenter);
    layout->addWidget(button_, 0, Qt::AlignVCenter);
    connect(button_, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    connect(&updates_, &AppUpdates::changed, this, &PendingUpdateBanner::refresh);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    // Without this first call the button would stay blank until the next changed signal.
    refresh();
}

void PendingUpdateBanner::refresh() {
    const auto title = title_();
    setVisible(title.has_value());
    // With no title the old texts stay in the hidden bar; they are replaced the next time a title
    // is present.
    if (!title) return;
    button_->setText(*title);
    message_->setText(updates_.message());
}

void PendingUpdateBanner::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width(), height() - 1); // the divider along the bottom edge
}

} // namespace quarno
