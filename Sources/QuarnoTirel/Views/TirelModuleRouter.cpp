/*
 * Creates the section widget of a module and gives it the parts that sections have in common.
 * make() chooses the factory, and section() then sets an object name and, for the metric modules,
 * the default font.
 */
#include "QuarnoTirel/Views/TirelModuleRouter.h"

#include "QuarnoTirel/Views/TirelSections.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"

namespace quarno::TirelModuleRouter {

namespace {

QWidget* make(TirelModule module, TirelDashboardState& state) {
    switch (module) {
    case TirelModule::cpu:
        return TirelSections::cpu(state);
    case TirelModule::memory:
        return TirelSections::memory(state);
    case TirelModule::network:
        return TirelSections::network(state);
    case TirelModule::disk:
        return TirelSections::disk(state);
    case TirelModule::processes:
        return TirelSections::processes(state);
    case TirelModule::battery:
        return TirelSections::battery(state);
    case TirelModule::gpu:
        return TirelSections::gpu(state);
    case TirelModule::clocks:
        return TirelSections::clocks(state);
    case TirelModule::quarno:
        return TirelSections::quarno(state);
    }
    // A new module needs a case above: section() uses the result straight away and relies on a
    // real widget.
    return nullptr;
}

} // namespace

bool usesSectionFont(TirelModule module) { return module != TirelModule::clocks && module != TirelModule::quarno; }

QWidget* section(TirelModule module, TirelDashboardState& state) {
    QWidget* widget = make(module, state);
    widget->setObjectName(QStringLiteral("section.") + QString::fromUtf8(rawValue(module)));
    // Child widgets inherit this font unless they have set one of their own.
    if (usesSectionFont(module)) widget->setFont(TirelFonts::system(13));
    return widget;
}

} // namespace quarno::TirelModuleRouter
