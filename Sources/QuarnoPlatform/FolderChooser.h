#pragma once

#include <QDBusConnection>
#include <QString>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace quarno {

// Asks the user for one folder with the desktop's own chooser: the file-chooser portal where
// one runs, else the platform theme's dialog (Qt's own where the theme offers none). Folders
// only; nothing chosen is written to. `choose` waits in a nested event loop, as a modal dialog.
class FolderChooser {
public:
    struct Request {
        QString title;
        QString acceptLabel;
        QString startFolder;
        QWidget* parent = nullptr;
    };
    using Dialog = std::function<std::optional<QString>(const Request&)>;

    explicit FolderChooser(QDBusConnection bus = QDBusConnection::sessionBus(), Dialog dialog = themeDialog);

    // The chosen folder's path; none when cancelled or when the answer is no local folder.
    std::optional<QString> choose(const Request& request) const;

    // The platform theme's folder dialog, read-only and folders only.
    static std::optional<QString> themeDialog(const Request& request);
    // That dialog set up for `request`, not yet shown; the caller owns it.
    static QFileDialog* makeThemeDialog(const Request& request);

private:
    // None when no portal answered the call; then the dialog asks.
    std::optional<std::optional<QString>> askPortal(const Request& request) const;

    QDBusConnection bus_;
    Dialog dialog_;
};

} // namespace quarno
