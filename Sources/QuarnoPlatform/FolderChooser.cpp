#include "QuarnoPlatform/FolderChooser.h"
#include "QuarnoPlatform/PortalRequest.h"
#include "QuarnoPlatform/PortalResponseCatcher.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QTreeView>
#include <QUrl>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace quarno {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString chooserInterface = QStringLiteral("org.freedesktop.portal.FileChooser");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// A folder the user can read, from the chooser's answer; anything else is no choice.
std::optional<QString> localFolder(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isAbsolute() || !info.isDir()) return std::nullopt;
    return QDir::cleanPath(info.absoluteFilePath());
}

// The portal's handle for our requests: `/request/<sender without ":" and "." as "_">/<token>`.
// The portal names its parent window as "x11:<hex id>"; there is no such handle on Wayland
// without the foreign-toplevel protocol, so the dialog then has no parent.
QString parentHandle(const QWidget* parent) {
    if (!parent || QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    return QStringLiteral("x11:") + QString::number(parent->window()->winId(), 16);
}

} // namespace

FolderChooser::FolderChooser(QDBusConnection bus, Dialog dialog) : bus_(std::move(bus)), dialog_(std::move(dialog)) {}

std::optional<QString> FolderChooser::choose(const Request& request) const {
    if (auto answer = askPortal(request)) return *answer;
    return dialog_ ? dialog_(request) : std::nullopt;
}

std::optional<std::optional<QString>> FolderChooser::askPortal(const Request& request) const {
    QDBusConnection bus = bus_;
    if (!bus.isConnected()) return std::nullopt;
    const QString token = QStringLiteral("quarno%1").arg(QRandomGenerator::global()->generate());
    PortalResponseCatcher catcher;
    // Listening before the call: the answer may come right behind the reply.
    QString listening = PortalRequest::path(bus, token);
    const auto listen = [&](const QString& path) {
        return bus.connect(portalService, path, requestInterface, QStringLiteral("Response"), &catcher,
                           SLOT(response(uint, QVariantMap)));
    };
    if (!listen(listening)) return std::nullopt;

    QVariantMap options{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("modal"), true},
                        {QStringLiteral("directory"), true},
                        {QStringLiteral("multiple"), false}};
    if (!request.acceptLabel.isEmpty()) options.insert(QStringLiteral("accept_label"), request.acceptLabel);
    if (!request.startFolder.isEmpty()) {
        // A byte string ending in NUL, as the portal reads paths.
        QByteArray folder = QFile::encodeName(request.startFolder);
        folder.append('\0');
        options.insert(QStringLiteral("current_folder"), folder);
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, chooserInterface, QStringLiteral("OpenFile"));
    call << parentHandle(request.parent) << request.title << options;

    bool failed = false;
    bool noPortal = false;
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, 30000));
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &catcher, [&] {
        const QDBusMessage reply = watcher.reply();
        if (reply.type() != QDBusMessage::ReplyMessage) {
            failed = true;
            noPortal = PortalRequest::meansNoPortal(reply);
            catcher.loop.quit();
            return;
        }
        // Older portals choose the handle themselves.
        const QString handle = reply.arguments().value(0).value<QDBusObjectPath>().path();
        if (!handle.isEmpty() && handle != listening) {
            bus.disconnect(portalService, listening, requestInterface, QStringLiteral("Response"), &catcher,
                           SLOT(response(uint, QVariantMap)));
            listening = handle;
            listen(listening);
        }
    });
    // A portal that goes away mid-request never answers.
    QDBusServiceWatcher gone(portalService, bus, QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&gone, &QDBusServiceWatcher::serviceUnregistered, &catcher.loop, &QEventLoop::quit);
    if (!catcher.answered) catcher.loop.exec();
    bus.disconnect(portalService, listening, requestInterface, QStringLiteral("Response"), &catcher,
                   SLOT(response(uint, QVariantMap)));
    if (failed && noPortal) return std::nullopt;
    const QStringList uris = catcher.results.value(QStringLiteral("uris")).toStringList();
    // 0 is a choice; 1 a cancel, 2 any other ending.
    if (!catcher.answered || catcher.code != 0 || uris.size() != 1) return std::optional<QString>();
    const QUrl url(uris.front());
    if (!url.isValid() || !url.isLocalFile()) return std::optional<QString>();
    return localFolder(url.toLocalFile());
}

QFileDialog* FolderChooser::makeThemeDialog(const Request& request) {
    auto* dialog = new QFileDialog(request.parent, request.title, request.startFolder);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setOption(QFileDialog::ReadOnly);
    dialog->setFilter(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot);
    if (!request.acceptLabel.isEmpty()) dialog->setLabelText(QFileDialog::Accept, request.acceptLabel);
    // Qt's own dialog opens too small for its name and date columns, and its columns cut
    // their texts: each takes the width of its contents and the name takes the rest.
    dialog->resize(dialog->sizeHint().expandedTo(QSize(840, 520)));
    if (auto* list = dialog->findChild<QTreeView*>()) {
        QHeaderView* header = list->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    return dialog;
}

std::optional<QString> FolderChooser::themeDialog(const Request& request) {
    const std::unique_ptr<QFileDialog> dialog(makeThemeDialog(request));
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.size() != 1) return std::nullopt;
    return localFolder(files.front());
}

} // namespace quarno
