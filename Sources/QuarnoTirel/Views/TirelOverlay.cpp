/*
 * Builds the overlay's header and compact dashboard over a backdrop, and switches the whole
 * between a composited and a masked look. The frame widget holds all visible content; the margin
 * around it is room for the painted shadow and shrinks to zero without a compositor. The pin state
 * lives in the model: the button only changes it there, and the model's signal brings the new
 * state back to the icon and label.
 */
#include "QuarnoTirel/Views/TirelOverlay.h"

#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Views/TirelActionButton.h"
#include "QuarnoTirel/Views/TirelSymbols.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelOverlayBackdrop.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quarno {

TirelOverlay::TirelOverlay(TirelModel& model, SettingsStore& settings, AccessibilitySettings& accessibility,
                           Actions actions, TirelDashboardState::Now now, QWidget* parent)
    : QWidget(parent), model_(model) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(shadowMargin, shadowMargin, shadowMargin, shadowMargin);
    frame_ = new QWidget;
    outer->addWidget(frame_);
    // The backdrop is the frame's first child, so the header and dashboard stack above it. It is
    // in no layout, which is why applyShape() has to size it.
    backdrop_ = new TirelOverlayBackdrop(settings, accessibility, frame_);

    auto* stack = new QVBoxLayout(frame_);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->setContentsMargins(16, 4, 16, 0);
    header->addWidget(new TirelSymbol(QStringLiteral("waveform.path.ecg"), TirelPalette::cpu(), 17));
    header->addWidget(new TirelText(QStringLiteral("quarno Tirel"), TirelPalette::primary(),
                                    TirelFonts::system(17, QFont::DemiBold)));
    header->addStretch(1);
    header->addWidget(
        TirelActionButton::icon(QStringLiteral("square.grid.2x2"), tr("Open dashboard"), 30, actions.openDashboard));
    header->addWidget(TirelActionButton::icon(QStringLiteral("gearshape"), tr("Settings"), 30, actions.openSettings));
    pin_ = TirelActionButton::icon(QStringLiteral("pin"), tr("Pin overlay"), 30,
                                   [this] { model_.setPinned(!model_.pinned()); });
    // refreshPin() swaps the icon through this pointer without a check, so the button's content
    // must contain a TirelSymbol.
    pinSymbol_ = pin_->content()->findChild<TirelSymbol*>();
    header->addWidget(pin_);
    header->addWidget(TirelActionButton::icon(QStringLiteral("xmark"), tr("Close overlay"), 30, actions.close));
    stack->addLayout(header);

    TirelDashboard::Actions dashboardActions;
    dashboardActions.detailChanged = actions.detailChanged;
    dashboardActions.track = actions.track;
    dashboard_ = new TirelDashboard(model, settings, accessibility, true, true, dashboardActions, std::move(now));
    stack->addWidget(dashboard_, 1);

    connect(&model_, &TirelModel::pinnedChanged, this, &TirelOverlay::refreshPin);
    // The model may already be pinned, and no signal tells of that, so the first state is read
    // here.
    refreshPin();
}

void TirelOverlay::refreshPin() {
    const bool pinned = model_.pinned();
    pinSymbol_->setName(pinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"));
    const QString label = pinned ? tr("Unpin overlay") : tr("Pin overlay");
    pin_->setToolTip(label);
    pin_->setAccessibleName(label);
}

void TirelOverlay::setComposited(bool composited) {
    if (composited == composited_) return;
    composited_ = composited;
    const int margin = composited_ ? shadowMargin : 0;
    layout()->setContentsMargins(margin, margin, margin, margin);
    backdrop_->setComposited(composited_);
    // The new margins move the frame only when the layout runs. Running it now gives applyShape()
    // the final geometry instead of the old one.
    layout()->activate();
    applyShape();
    update();
}

void TirelOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyShape();
}

void TirelOverlay::applyShape() {
    backdrop_->setGeometry(frame_->rect());
    QWidget* top = window();
    if (composited_) {
        // A mask set while there was no compositor would go on cutting off the shadow, so it is
        // removed.
        if (top != this && !top->mask().isEmpty()) top->clearMask();
        return;
    }
    // Only the panel's own window can be shaped; inside another window the content shows as is.
    if (top == this || top->layout() == nullptr || top->layout()->indexOf(this) < 0) return;
    QPainterPath path;
    // The mask is in window coordinates while the frame's geometry is relative to the overlay,
    // hence the shift by the overlay's own position.
    path.addRoundedRect(QRectF(frame_->geometry().translated(pos())), cornerRadius, cornerRadius);
    top->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

// A soft shadow: rounded rings fading outwards around the frame.
void TirelOverlay::paintEvent(QPaintEvent*) {
    if (!composited_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF base = QRectF(frame_->geometry());
    // The rings are filled and overlap, so darkness builds up towards the frame: the outermost
    // pixel at the sides gets one layer of alpha 6, the innermost all eight, about 17 percent
    // black. The offset of 2 drops the shadow, so the largest ring reaches 6 pixels above the
    // frame but 8 to each side.
    for (int i = shadowMargin; i > 0; --i) {
        painter.setBrush(QColor(0, 0, 0, 6));
        painter.drawRoundedRect(base.adjusted(-i, -i + 2, i, i + 2), cornerRadius + i, cornerRadius + i);
    }
}

} // namespace quarno
