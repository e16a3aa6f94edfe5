/*
 * Turns the stored setting into a registered key and the hot key's answers into text on the model.
 * update() handles a changed setting and any immediate refusal; the connections made in the
 * constructor handle what is reported later. Both sides depend on lastShortcut_, the last value
 * applied, to tell whether a shortcut is wanted at all. Errors and the focus-only note are
 * separate: a shortcut can work and still carry the note.
 */
#include "QuarnoTirel/Shell/TirelShortcut.h"

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Shell/TirelModel.h"

#include <QSystemTrayIcon>

namespace quarno {

QString TirelShortcut::unavailableText(int status) {
    //: %1 is the error number the shortcut service gave
    return tr("Shortcut unavailable (%1). Choose another combination.").arg(status);
}

QString TirelShortcut::noShortcutsText(bool trayShown) {
    return trayShown ? tr("This Wayland session offers apps no global shortcuts (the desktop portal has none). Open "
                          "the overlay from the tray menu or the dashboard.")
                     : tr("This Wayland session offers apps no global shortcuts (the desktop portal has none). Open "
                          "the overlay from the dashboard.");
}

QString TirelShortcut::focusOnlyText() {
    return tr(
        "This Wayland session offers apps no global shortcuts, so the shortcut works only while a quarno Tirel "
        "window has the focus.");
}

// The comparison is exact, so "Off" or "M" would also end up as P.
std::optional<GlobalHotKey::Key> TirelShortcut::key(const QString& value) {
    if (value == QLatin1String("off")) return std::nullopt;
    if (value == QLatin1String("space")) return GlobalHotKey::Key::space;
    if (value == QLatin1String("m")) return GlobalHotKey::Key::m;
    return GlobalHotKey::Key::p;
}

TirelShortcut::TirelShortcut(GlobalHotKey& hotKey, SettingsStore& settings, TirelModel& model, QObject* parent)
    : QObject(parent), hotKey_(hotKey), settings_(settings), model_(model) {
    // Queued, so whatever listens to activated() runs outside the hot key's own handling of the
    // press.
    connect(&hotKey_, &GlobalHotKey::pressed, this, &TirelShortcut::activated, Qt::QueuedConnection);
    // Answers that come after `update` returned: a refusal, the service going away, or
    // the key working again. Nothing of it matters once the setting is "off".
    connect(&hotKey_, &GlobalHotKey::registrationFailed, this, [this](int status) {
        // key() is empty for "off", which drops a late failure for a shortcut the user has since
        // turned off.
        if (key(lastShortcut_)) model_.setShortcutError(unavailableText(status));
    });
    connect(&hotKey_, &GlobalHotKey::handlerLost, this, [this] {
        if (key(lastShortcut_)) model_.setShortcutError(handlerMissing());
    });
    connect(&hotKey_, &GlobalHotKey::registrationRestored, this, [this] {
        if (key(lastShortcut_)) model_.setShortcutError(std::nullopt);
    });
    // Reach can change after update() has returned, so the note is worked out again on each
    // change.
    connect(&hotKey_, &GlobalHotKey::reachChanged, this, &TirelShortcut::showReach);
}

QString TirelShortcut::handlerMissing() const {
    // If shortcuts reach nowhere, a restart would not help, so this text points to the tray or
    // dashboard instead.
    if (hotKey_.reach() == GlobalHotKey::Reach::nowhere)
        return noShortcutsText(QSystemTrayIcon::isSystemTrayAvailable());
    return handlerMissingText();
}

void TirelShortcut::showReach() {
    const bool focusOnly = key(lastShortcut_) && hotKey_.reach() == GlobalHotKey::Reach::focusedWindows;
    // Setting nullopt also clears a note left by an earlier reach or setting.
    model_.setShortcutNote(focusOnly ? std::optional<QString>(focusOnlyText()) : std::nullopt);
}

void TirelShortcut::update() {
    const QString value = settings_.stringValue(settingKey).value_or(QStringLiteral("p"));
    // The value is remembered whatever the outcome, so a refused combination is not tried again by
    // calling update() with the same setting.
    if (value == lastShortcut_) return;
    // Must be stored before showReach() and registerKey(), because showReach() and the signal
    // handlers judge by this field.
    lastShortcut_ = value;
    // The old key is released first in every case. Going from "m" to "off" therefore unregisters
    // M, clears error and note, and returns below with nothing registered.
    hotKey_.unregisterKey();
    model_.setShortcutError(std::nullopt);
    showReach();
    const auto chosen = key(value);
    if (!chosen) return;
    if (!hotKey_.handlerInstalled()) {
        model_.setShortcutError(handlerMissing());
        return;
    }
    // A non-zero status is an immediate refusal; zero leaves the error cleared, though
    // registrationFailed may still report one later.
    if (int status = hotKey_.registerKey(*chosen); status != 0) model_.setShortcutError(unavailableText(status));
}

// lastShortcut_ is kept, so a following update() with the same value returns early and registers
// nothing.
void TirelShortcut::stop() {
    hotKey_.unregisterKey();
    hotKey_.removeHandler();
}

} // namespace quarno
