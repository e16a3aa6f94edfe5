#include "QuarnoTirel/Sections/TirelProcessIcon.h"

#include "QuarnoTirel/Sections/AppDirectory.h"
#include "QuarnoTirel/Views/TirelSymbols.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPainter>
#include <QTimer>

namespace quarno {

namespace {

TirelProcessIcon::Lookup& lookup() {
    static TirelProcessIcon::Lookup current = [](int pid) { return AppDirectory::shared().iconForPid(pid); };
    return current;
}

} // namespace

TirelProcessIcon::TirelProcessIcon(int pid, QWidget* parent) : QWidget(parent), pid_(pid) { setFixedSize(16, 16); }

void TirelProcessIcon::setLookup(Lookup replacement) { lookup() = std::move(replacement); }

void TirelProcessIcon::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (looked_) return;
    looked_ = true;
    // After the row is on screen, so a list of new rows appears before its icons load.
    QTimer::singleShot(0, this, [this] {
        icon_ = lookup()(pid_);
        if (!icon_.isNull()) update();
    });
}

void TirelProcessIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!icon_.isNull()) {
        icon_.paint(&painter, rect());
        return;
    }
    painter.drawPixmap(0, 0,
                       TirelSymbols::pixmap(QStringLiteral("terminal"), TirelPalette::secondary().resolved(*this), 16,
                                            devicePixelRatioF()));
}

} // namespace quarno
