/*
 * A wrapped text that starts hidden and hides itself when its single-shot timer runs out.
 */
#include "QuarnoTirel/Sections/TirelProcessFailureNote.h"

#include "QuarnoTirel/Visuals/TirelPalette.h"

namespace quarno {

TirelProcessFailureNote::TirelProcessFailureNote(QWidget* parent)
    : TirelText(QString(), TirelPalette::rose(), {}, parent) {
    setWordWrap(true);
    hide();
    hide_.setSingleShot(true);
    hide_.setInterval(shownMs);
    connect(&hide_, &QTimer::timeout, this, &QWidget::hide);
}

void TirelProcessFailureNote::showFailure(const QString& text) {
    setTextIfChanged(text);
    show();
    // Restarts a running countdown, so a later failure stays for its full 6000 ms.
    hide_.start();
}

} // namespace quarno
