#include "QuarnoUI/BackgroundQuitConfirmation.h"

#include "QuarnoUI/DockPresence.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace quarno::BackgroundQuitConfirmation {

Alert makeAlert(const QString& appName, bool busy) {
    Alert alert;
    alert.box = std::make_unique<QMessageBox>();
    QMessageBox& box = *alert.box;
    box.setIcon(QMessageBox::Question);
    box.setTextFormat(Qt::PlainText);
    box.setText(QCoreApplication::translate("BackgroundQuitConfirmation", "Keep %1 running?").arg(appName));
    const QString detail =
        busy ? QCoreApplication::translate(
                   "BackgroundQuitConfirmation",
                   "Keep running in background closes the window. The menu bar icon and enabled shortcuts stay "
                   "available. Your current task will continue. Finish or cancel it before quitting the app.")
             : QCoreApplication::translate(
                   "BackgroundQuitConfirmation",
                   "Keep running in background closes the window. The menu bar icon and enabled shortcuts stay "
                   "available.");
    box.setInformativeText(detail);
    // Roles, so the desktop's own dialog-button order applies.
    alert.keepRunning =
        box.addButton(QCoreApplication::translate("BackgroundQuitConfirmation", "Keep running in background"),
                      QMessageBox::AcceptRole);
    alert.quit = box.addButton(QCoreApplication::translate("BackgroundQuitConfirmation", "Quit app"),
                               QMessageBox::DestructiveRole);
    alert.cancel =
        box.addButton(QCoreApplication::translate("BackgroundQuitConfirmation", "Cancel"), QMessageBox::RejectRole);
    alert.quit->setEnabled(!busy);
    box.setDefaultButton(alert.keepRunning);
    box.setEscapeButton(alert.cancel);
    box.setWindowModality(Qt::ApplicationModal);
    return alert;
}

void request(const QString& appName, bool busy) {
    request(appName, busy, DockPresence::shared(), [] { QCoreApplication::quit(); });
}

void request(const QString& appName, bool busy, DockPresence& presence, const std::function<void()>& terminate) {
    Alert alert = makeAlert(appName, busy);
    alert.box->show();
    alert.box->raise();
    alert.box->activateWindow();
    alert.box->exec();
    const QAbstractButton* chosen = alert.box->clickedButton();
    if (chosen == alert.keepRunning) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != alert.box.get() && DockPresence::isTitledDocumentWindow(*window)) window->hide();
        presence.didChooseBackground();
    } else if (chosen == alert.quit && alert.quit->isEnabled()) {
        terminate();
    }
}

} // namespace quarno::BackgroundQuitConfirmation
