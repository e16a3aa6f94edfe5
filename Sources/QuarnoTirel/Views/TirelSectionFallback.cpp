/*
 * Fills a pane with one wrapped, secondary-coloured sentence naming the module; the static text()
 * builds that sentence, so it can be had without creating a widget.
 */
#include "QuarnoTirel/Views/TirelSectionFallback.h"

#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QVBoxLayout>

namespace quarno {

TirelSectionFallback::TirelSectionFallback(TirelModule module, QWidget* parent) : QWidget(parent) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* label = new TirelText(text(module), TirelPalette::secondary());
    label->setWordWrap(true);
    stack->addWidget(label);
}

QString TirelSectionFallback::text(TirelModule module) {
    return tr("Details for %1 are not available yet.").arg(title(module));
}

} // namespace quarno
