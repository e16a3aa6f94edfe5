#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QPushButton;

namespace quarno {

class DockPresence;

// Asks, when the user closes or quits a tray app with windows, whether it should go on
// running in the background.
namespace BackgroundQuitConfirmation {

struct Alert {
    std::unique_ptr<QMessageBox> box;
    QPushButton* keepRunning = nullptr; // the default, answers Return
    QPushButton* quit = nullptr;        // disabled while busy
    QPushButton* cancel = nullptr;      // answers Escape
};

Alert makeAlert(const QString& appName, bool busy);

// Runs the alert modally. Keeping the app running hides its titled windows (they are not
// closed) and tells the dock presence; quitting asks the app to terminate; cancel does nothing.
void request(const QString& appName, bool busy);
void request(const QString& appName, bool busy, DockPresence& presence, const std::function<void()>& terminate);

} // namespace BackgroundQuitConfirmation

} // namespace quarno
