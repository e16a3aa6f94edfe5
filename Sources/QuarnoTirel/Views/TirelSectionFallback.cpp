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
    return QStringLiteral("Details for ") + title(module) + QStringLiteral(" are not available yet.");
}

} // namespace quarno
