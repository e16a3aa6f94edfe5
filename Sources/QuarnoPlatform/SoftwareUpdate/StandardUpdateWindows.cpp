/*
 * Shows each step of an update as a non-blocking dialog and passes the user's answer to a
 * callback. One step window exists at a time: newWindow closes the previous one, whose unanswered
 * callback is then dropped. Messages use a separate box, so they can stay open beside or after the
 * step windows. Buttons only send their answer; the window stays until the caller shows another
 * step or calls dismiss, or the user closes it.
 */
#include "QuarnoPlatform/SoftwareUpdate/StandardUpdateWindows.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarno {

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText); // versions and notes come from the feed
    label->setWordWrap(true);
    return label;
}

// A reply that runs at most once, whichever button or close comes first.
template <typename... Args>
auto oneShot(std::function<void(Args...)> reply) {
    // The callback is shared because each connection copies the wrapper, and all copies must see
    // that it has been used.
    auto pending = std::make_shared<std::function<void(Args...)>>(std::move(reply));
    return [pending](Args... args) {
        // An empty callback ends here too, so callers may pass one.
        if (!*pending) return;
        // Moved out and cleared before the call: the callback may close the window and set off
        // another signal, which must then find nothing left to run. The local copy also outlives
        // the connection if that is removed meanwhile.
        auto call = std::move(*pending);
        *pending = nullptr;
        call(args...);
    };
}

QString windowTitle() { return QCoreApplication::translate("StandardUpdateWindows", "Software Update"); }

} // namespace

StandardUpdateWindows::StandardUpdateWindows(QString appName) : appName_(std::move(appName)) {}

// Neither window has a parent that would delete it, so those still open are deleted here.
StandardUpdateWindows::~StandardUpdateWindows() {
    delete window_.data();
    delete notice_.data();
}

// Returns a hidden, empty window with a vertical layout for the caller to fill and show. It
// deletes itself when the user closes it.
QDialog* StandardUpdateWindows::newWindow(const QString& title) {
    closeWindow();
    auto* window = new QDialog;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    window->setMinimumWidth(440);
    new QVBoxLayout(window);
    window_ = window;
    return window;
}

void StandardUpdateWindows::closeWindow() {
    if (!window_) return;
    // window_ is cleared first, so the store holds no window that is on its way out.
    QDialog* window = window_;
    window_ = nullptr;
    // Drops the finished connection, so closing from code is not taken for an answer by the user.
    window->disconnect();
    window->hide();
    // Deletion waits for the event loop because this can run inside a click on one of the window's
    // own buttons; hide() takes it off the screen meanwhile.
    window->deleteLater();
}

// Closing the window by Escape or its title bar counts as "later", so the version is not skipped
// by accident. The texts are filled in by one arg() call with all values, so a "%4" inside a
// version from the feed is not replaced in turn.
void StandardUpdateWindows::showUpdateFound(const UpdateItem& item, const QString& currentVersion,
                                            std::function<void(FoundChoice)> reply) {
    QDialog* window = newWindow(windowTitle());
    auto* layout = window->layout();
    //: %1 the app's name
    QLabel* heading = plainLabel(
        QCoreApplication::translate("StandardUpdateWindows", "A new version of %1 is available.").arg(appName_),
        window);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    //: %1 the app's name, %2 the new version, %3 its build number, %4 the installed build number
    layout->addWidget(plainLabel(
        QCoreApplication::translate("StandardUpdateWindows", "%1 %2 (build %3) is available; you have build %4.")
            .arg(appName_, item.shortVersion, item.versionString(), currentVersion),
        window));
    if (!item.notes.isEmpty()) {
        // A plain text editor shows markup in the notes as literal characters.
        auto* notes = new QPlainTextEdit(item.notes, window);
        notes->setReadOnly(true);
        notes->setMinimumHeight(160);
        layout->addWidget(notes);
    }
    auto* buttons = new QDialogButtonBox(window);
    auto* skip = buttons->addButton(QCoreApplication::translate("StandardUpdateWindows", "Skip This Version"),
                                    QDialogButtonBox::RejectRole);
    auto* later = buttons->addButton(QCoreApplication::translate("StandardUpdateWindows", "Remind Me Later"),
                                     QDialogButtonBox::RejectRole);
    auto* install = buttons->addButton(QCoreApplication::translate("StandardUpdateWindows", "Install Update"),
                                       QDialogButtonBox::AcceptRole);
    install->setDefault(true);
    layout->addWidget(buttons);
    // One wrapper serves all four connections, so a close that follows a button click sends no
    // second answer.
    auto once = oneShot(std::move(reply));
    QObject::connect(skip, &QPushButton::clicked, window, [once] { once(FoundChoice::skip); });
    QObject::connect(later, &QPushButton::clicked, window, [once] { once(FoundChoice::later); });
    QObject::connect(install, &QPushButton::clicked, window, [once] { once(FoundChoice::install); });
    QObject::connect(window, &QDialog::finished, window, [once] { once(FoundChoice::later); });
    window->show();
    window->raise();
    window->activateWindow();
}

void StandardUpdateWindows::showChecking(std::function<void()> cancel) {
    showProgress(QCoreApplication::translate("StandardUpdateWindows", "Checking for updates…"), true,
                 std::move(cancel));
}

void StandardUpdateWindows::showDownloadStarted(const UpdateItem& item, std::function<void()> cancel) {
    //: %1 the app's name, %2 the new version
    showProgress(
        QCoreApplication::translate("StandardUpdateWindows", "Downloading %1 %2…").arg(appName_, item.shortVersion),
        false, std::move(cancel));
}

// Reuses the download window, so its Cancel button and callback stay in force. Without a progress
// window there is nothing to change.
void StandardUpdateWindows::showStaging() {
    if (!status_ || !progress_) return;
    status_->setText(QCoreApplication::translate("StandardUpdateWindows", "Checking and unpacking the update…"));
    progress_->setRange(0, 0);
}

// Cancel and closing the window both mean cancel. A range of 0 to 0 makes Qt show a busy bar;
// otherwise the bar counts in thousandths, which showDownloadProgress fills in.
void StandardUpdateWindows::showProgress(const QString& status, bool indeterminate, std::function<void()> cancel) {
    QDialog* window = newWindow(windowTitle());
    auto* layout = window->layout();
    status_ = plainLabel(status, window);
    layout->addWidget(status_);
    progress_ = new QProgressBar(window);
    progress_->setRange(0, indeterminate ? 0 : 1000);
    layout->addWidget(progress_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, window);
    layout->addWidget(buttons);
    auto once = oneShot(std::move(cancel));
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, once);
    // The wrapper takes no arguments here, so Qt drops the result code that finished carries.
    QObject::connect(window, &QDialog::finished, window, once);
    window->show();
}

// 3,000,000 of 8,000,000 bytes sets the bar to 375. An unknown total leaves it as it is, and more
// bytes than declared stop at 1000. Thousandths also keep the value within an int for files of
// several gigabytes.
void StandardUpdateWindows::showDownloadProgress(qint64 received, qint64 total) {
    if (!progress_ || total <= 0) return;
    progress_->setValue(static_cast<int>(std::min<qint64>(1000, received * 1000 / total)));
}

// Closing this window answers "dismissed", which the caller can tell apart from a click on Later.
void StandardUpdateWindows::showReadyToInstall(const UpdateItem& item, std::function<void(ReadyChoice)> reply) {
    QDialog* window = newWindow(windowTitle());
    auto* layout = window->layout();
    layout->addWidget(
        //: %1 the app's name, %2 the new version
        plainLabel(QCoreApplication::translate("StandardUpdateWindows", "%1 %2 is ready to install.")
                       .arg(appName_, item.shortVersion),
                   window));
    layout->addWidget(
        plainLabel(QCoreApplication::translate("StandardUpdateWindows",
                                               "The app quits and opens again when the installation is done."),
                   window));
    auto* buttons = new QDialogButtonBox(window);
    //: A button: install the update another time
    auto* later =
        buttons->addButton(QCoreApplication::translate("StandardUpdateWindows", "Later"), QDialogButtonBox::RejectRole);
    auto* install = buttons->addButton(QCoreApplication::translate("StandardUpdateWindows", "Install and Relaunch"),
                                       QDialogButtonBox::AcceptRole);
    install->setDefault(true);
    layout->addWidget(buttons);
    auto once = oneShot(std::move(reply));
    QObject::connect(later, &QPushButton::clicked, window, [once] { once(ReadyChoice::later); });
    QObject::connect(install, &QPushButton::clicked, window, [once] { once(ReadyChoice::installAndRelaunch); });
    QObject::connect(window, &QDialog::finished, window, [once] { once(ReadyChoice::dismissed); });
    window->show();
    window->raise();
    window->activateWindow();
}

// There is no button and no callback, so closing this window tells the caller nothing.
void StandardUpdateWindows::showInstalling() {
    QDialog* window = newWindow(windowTitle());
    window->layout()->addWidget(
        plainLabel(QCoreApplication::translate("StandardUpdateWindows", "Installing update…"), window));
    window->show();
}

void StandardUpdateWindows::showUpToDate() {
    showNotice(QCoreApplication::translate("StandardUpdateWindows", "You're up to date."), false);
}

void StandardUpdateWindows::showError(const SoftwareUpdateError& error) {
    showNotice(error.localizedDescription, true);
}

// Replaces the previous message, so they do not pile up. The box is not modal and show() returns
// at once, so the caller carries on without waiting for the user.
void StandardUpdateWindows::showNotice(const QString& text, bool warning) {
    delete notice_.data();
    auto* box = new QMessageBox(warning ? QMessageBox::Warning : QMessageBox::Information, windowTitle(), text,
                                QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    notice_ = box;
    box->show();
}

// Leaves the message box alone, so an error or the "up to date" note stays readable after the step
// window goes.
void StandardUpdateWindows::dismiss() { closeWindow(); }

} // namespace quarno
