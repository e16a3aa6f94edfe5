/*
 * Builds a module's pane once, in the constructor: a title row with a close button, then the
 * section the router supplies for that module. Framing decides whether these sit on a card or
 * directly in the pane.
 */
#include "QuarnoTirel/Views/TirelDetailPane.h"

#include "QuarnoTirel/Views/TirelActionButton.h"
#include "QuarnoTirel/Views/TirelModuleRouter.h"
#include "QuarnoTirel/Views/TirelSymbols.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelCardSurface.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace quarno {

QString TirelDetailPane::closeLabel(TirelModule module) {
    //: %1 is a module title, such as "Memory".
    return tr("Close %1 details").arg(title(module));
}

TirelDetailPane::TirelDetailPane(TirelDashboardState& state, TirelModule module, std::function<void()> close,
                                 bool framed, double opacity, QWidget* parent)
    : QWidget(parent), module_(module) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Keeps the layout from setting size limits on the pane, so that minimumSizeHint decides the
    // lower bound.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    QWidget* holder = this;
    if (framed) {
        surface_ = new TirelCardSurface(false, TirelPalette::cpu(), opacity);
        holder = surface_;
        outer->addWidget(holder);
    }
    // Unframed, the outer layout itself takes the content, with no margins; framed, the card gets
    // its own layout.
    auto* stack = framed ? new QVBoxLayout(holder) : outer;
    stack->setContentsMargins(framed ? 16 : 0, framed ? 16 : 0, framed ? 16 : 0, framed ? 16 : 0);
    stack->setSpacing(16);

    auto* titleRow = new QHBoxLayout;
    const DynamicColor& color = TirelPalette::color(module_);
    titleRow->setSpacing(6);
    titleRow->addWidget(new TirelSymbol(symbol(module_), color, 15));
    titleRow->addWidget(new TirelText(title(module_), color, TirelFonts::system(15, QFont::DemiBold)));
    titleRow->addStretch(1);
    close_ = TirelActionButton::icon(QStringLiteral("xmark"), closeLabel(module_), 28, std::move(close));
    titleRow->addWidget(close_);
    stack->addLayout(titleRow);

    section_ = TirelModuleRouter::section(module_, state);
    stack->addWidget(section_);
    // The stretch takes up spare height, so the section stays under the title.
    stack->addStretch(1);
}

QSize TirelDetailPane::minimumSizeHint() const { return {layout()->minimumSize().width(), 0}; }

void TirelDetailPane::setOpacity(double opacity) {
    // Without a frame surface_ stays null and the call does nothing.
    if (surface_) surface_->setOpacity(opacity);
}

} // namespace quarno
