// The kit's question when a tray app with windows is closed: idle and with work running.

#include "ScreenshotRegistry.h"

#include "QuarnoUI/BackgroundQuitConfirmation.h"

#include <QMessageBox>

namespace quarno {

namespace {

QWidget* alert(bool busy) {
    BackgroundQuitConfirmation::Alert made = BackgroundQuitConfirmation::makeAlert(QStringLiteral("Lumet"), busy);
    made.box->setWindowModality(Qt::NonModal);
    return made.box.release();
}

} // namespace

QUARNO_SCREENSHOT({QStringLiteral("background-quit-alert"), QSize(), ScreenshotView::Kind::window,
                   [] { return alert(false); }});
QUARNO_SCREENSHOT({QStringLiteral("background-quit-alert-busy"), QSize(), ScreenshotView::Kind::window,
                   [] { return alert(true); }});

} // namespace quarno
