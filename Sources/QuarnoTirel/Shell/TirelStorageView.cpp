/*
 * Puts the disk-map page together in one go: a StorageExplorer over the caller's model takes its
 * look from the colours and two callbacks passed in, and the canvas holding it fills this widget.
 */
#include "QuarnoTirel/Shell/TirelStorageView.h"

#include "QuarnoStorageUI/StorageExplorer.h"
#include "QuarnoTirel/TirelProduct.h"
#include "QuarnoTirel/Visuals/TirelCanvas.h"
#include "QuarnoTirel/Visuals/TirelCardSurface.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirel/Visuals/TirelToolStyle.h"
#include "QuarnoUI/WindowCanvas.h"

#include <QAbstractButton>
#include <QVBoxLayout>

namespace quarno {

TirelStorageView::TirelStorageView(StorageMapModel& model, QWidget* parent) : QWidget(parent) {
    auto* explorer = new StorageExplorer(
        &model, TirelProduct::name, TirelPalette::cpu(),
        {TirelPalette::cpu(), TirelPalette::network(), TirelPalette::disk(), TirelPalette::rose(),
         TirelPalette::memory(), TirelPalette::teal()},
        [](QAbstractButton* button) { TirelToolStyle::shared().apply(*button); },
        [](QWidget* content) -> QWidget* { return TirelCardSurface::wrap(content, false, TirelPalette::cpu(), 1); });
    auto* layout = new QVBoxLayout(this);
    // The canvas draws the window's background, so it must reach the edges; a layout's default
    // margins would leave a bare strip around it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(quarnoWindowCanvas(explorer, new TirelCanvas));
}

} // namespace quarno
