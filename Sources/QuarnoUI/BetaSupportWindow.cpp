/*
 * Wraps the feedback form in a fixed-size scrolling window and connects that window to a front
 * end. attach installs a presenter that makes the window on the first request and calls present on
 * this and every later one. The background set through setBackground is read in the constructor,
 * so it must be set before the first request to have an effect.
 */
#include "QuarnoUI/BetaSupportWindow.h"

#include "QuarnoPlatform/BundleInfo.h"
#include "QuarnoTelemetry/QuarnoSignals.h"
#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/BetaSupportView.h"
#include "QuarnoUI/QuarnoWindowChrome.h"
#include "QuarnoUI/WindowCanvas.h"

#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace quarno {

namespace {

// Made on first use, so setBackground can be called at any point of startup.
BetaSupportWindow::Background& background() {
    static BetaSupportWindow::Background made;
    return made;
}

} // namespace

void BetaSupportWindow::setBackground(Background made) { background() = std::move(made); }

BetaSupportWindow::BetaSupportWindow(QuarnoSignals& frontEnd, const QString& appName, std::optional<int> screenHeight,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(tr("Feedback"));
    QuarnoWindowChrome::apply(this);

    view_ = new BetaSupportView(frontEnd, appName);
    auto* scroll = new QScrollArea;
    scroll->setWidget(view_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget, which turns the form's background fill on; filled, it would cover
    // the canvas behind.
    view_->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Both an unset function and one that returns null lead to the plain canvas colour.
    QWidget* behind = background() ? background()() : nullptr;
    layout->addWidget(behind ? quarnoWindowCanvas(scroll, behind) : quarnoWindowCanvas(scroll, AppTheme::canvas()));
    setFixedSize(contentWidth, contentHeight(screenHeight));
}

void BetaSupportWindow::attach(QuarnoSignals& frontEnd) {
    // Dead front ends read as null, so a new one at a recycled address is not mistaken.
    static QList<QPointer<QuarnoSignals>> attached;
    attached.removeAll(nullptr);
    // A second presenter would start with an empty holder of its own, and so with another window
    // and a blank form.
    if (attached.contains(&frontEnd)) return;
    attached.append(&frontEnd);
    // The shared holder keeps the lambda copyable although unique_ptr isn't, and all copies refer
    // to one window.
    auto window = std::make_shared<std::unique_ptr<BetaSupportWindow>>();
    frontEnd.setSupportPresenter([&frontEnd, window](bool) {
        if (!*window) {
            const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
            if (!screen) screen = QGuiApplication::primaryScreen();
            std::optional<int> height;
            if (screen) height = screen->availableGeometry().height();
            *window = std::make_unique<BetaSupportWindow>(frontEnd, appName(BundleInfo::main()), height);
        }
        (*window)->present();
    });
}

int BetaSupportWindow::contentHeight(std::optional<int> visibleScreenHeight) {
    // A height of 1040 gives 940, cut to 520; 600 gives 500; 400 gives 300, raised to 360. No
    // screen gives 800, cut to 520.
    const int available = visibleScreenHeight ? std::max(*visibleScreenHeight - 100, 360) : 800;
    return std::min(available, 520);
}

QString BetaSupportWindow::appName(const BundleInfo& bundle) {
    for (const QString& key : {BundleInfo::displayNameKey, BundleInfo::nameKey}) {
        if (auto name = bundle.string(key)) return *name;
    }
    return QStringLiteral("Quarno");
}

void BetaSupportWindow::present() {
    // Placed only the first time, so reopening keeps the spot the user moved it to.
    if (!placed_) {
        const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen) screen = QGuiApplication::primaryScreen();
        // On a free area of 1920 by 1040 at the origin the centres are (959, 519) and (259, 259),
        // which puts a 520 by 520 window at (700, 260).
        if (screen) move(screen->availableGeometry().center() - rect().center());
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

} // namespace quarno
