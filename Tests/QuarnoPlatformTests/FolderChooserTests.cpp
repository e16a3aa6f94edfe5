/*
 * Checks FolderChooser, which asks the desktop portal for a folder and turns to a dialog callback
 * when there is no portal. A fake portal on a private bus records each request and answers it
 * straight away with a prepared result. The fixture's callback only counts its calls and returns a
 * fixed path, so a check can tell which way was taken. A further check looks at the Qt dialog that
 * makeThemeDialog builds.
 */
#include "QuarnoPlatform/FolderChooser.h"
#include "QuarnoTestSupport/PrivateBus.h"
#include "QuarnoTestSupport/QtPrinting.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace quarno::test {
namespace {

const QString portalName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// The desktop portal's file chooser: records the request and answers it through the
// request's Response signal, as the portal does once the user has chosen.
class FakeChooserPortal {
public:
    explicit FakeChooserPortal(PrivateBus& bus) : bus_(bus), connection_(bus.connect(QStringLiteral("portal"))) {
        object_ = std::make_unique<ScriptedBusObject>(
            QString(), [this](const QDBusMessage& m, const QDBusConnection& c) { return handle(m, c); });
        // SubPath makes the object answer for paths below this one too, which is where the request
        // objects live.
        connection_.registerVirtualObject(portalPath, object_.get(), QDBusConnection::SubPath);
        connection_.registerService(portalName);
    }
    // Members are destroyed only after this body has run, so the bus is told to disconnect while
    // the object that handles the calls still exists.
    ~FakeChooserPortal() { bus_.disconnect(QStringLiteral("portal")); }

    // The prepared answer. Both code and uris are read while a call is handled, so they must be
    // set before choose() runs.
    uint code = 0;
    QStringList uris;
    QString parent;
    QString title;
    QVariantMap options;

private:
    bool handle(const QDBusMessage& message, const QDBusConnection& connection) {
        if (message.interface() != QLatin1String("org.freedesktop.portal.FileChooser") ||
            message.member() != QLatin1String("OpenFile"))
            return false;
        const auto arguments = message.arguments();
        parent = arguments.value(0).toString();
        title = arguments.value(1).toString();
        // A map nested in a message can arrive as an undecoded QDBusArgument, which qdbus_cast
        // turns into a QVariantMap.
        options = qdbus_cast<QVariantMap>(arguments.value(2));
        // The request path is built from the caller's unique bus name without its colon and with
        // dots as underscores: ":1.5" becomes "1_5". The caller's handle_token follows, so the
        // caller can work out the path in advance.
        const QString sender = message.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString request =
            portalPath +
            QStringLiteral("/request/%1/%2").arg(sender, options.value(QStringLiteral("handle_token")).toString());
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        auto response = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                   QStringLiteral("Response"));
        response << code << QVariantMap{{QStringLiteral("uris"), uris}};
        // Sent right behind the reply. A client that started listening only after reading the
        // reply could miss this signal.
        connection.send(response);
        return true;
    }

    PrivateBus& bus_;
    QDBusConnection connection_;
    std::unique_ptr<ScriptedBusObject> object_;
};

struct FolderChooserFixture : ::testing::Test {
    PrivateBus bus;
    QTemporaryDir root;
    int dialogs = 0;
    // Stands in for the platform dialog. The path need not exist, because the check only compares
    // it.
    FolderChooser::Dialog dialog = [this](const FolderChooser::Request&) {
        ++dialogs;
        return std::optional<QString>(QStringLiteral("/from/the/dialog"));
    };
    FolderChooser::Request request{QStringLiteral("Analyze a Folder or Drive"), QStringLiteral("Analyze"), QString()};

    QString folder(const QString& name) {
        QDir(root.path()).mkpath(name);
        return QDir(root.path()).filePath(name);
    }
};

TEST_F(FolderChooserFixture, ThePortalIsAskedForOneFolderAndItsAnswerTaken) {
    FakeChooserPortal portal(bus);
    const QString photos = folder(QStringLiteral("Photos and more"));
    // The folder name has spaces, which are percent-encoded in the URI. The chooser has to decode
    // them to return the plain path.
    portal.uris = {QUrl::fromLocalFile(photos).toString(QUrl::FullyEncoded)};
    request.startFolder = folder(QStringLiteral("start"));
    const FolderChooser chooser(bus.connect(QStringLiteral("app")), dialog);
    EXPECT_EQ(chooser.choose(request), photos);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(portal.title, QStringLiteral("Analyze a Folder or Drive"));
    EXPECT_EQ(portal.options.value(QStringLiteral("directory")), QVariant(true));
    EXPECT_EQ(portal.options.value(QStringLiteral("multiple")), QVariant(false));
    EXPECT_EQ(portal.options.value(QStringLiteral("accept_label")), QVariant(QStringLiteral("Analyze")));
    // The portal takes the start folder as raw bytes in the file system's encoding, ended by a
    // zero byte, and not as a string.
    EXPECT_EQ(portal.options.value(QStringLiteral("current_folder")).toByteArray(),
              QFile::encodeName(request.startFolder) + QByteArray(1, '\0'));
}

TEST_F(FolderChooserFixture, AnythingButOneLocalFolderIsNoChoice) {
    FakeChooserPortal portal(bus);
    const QString kept = folder(QStringLiteral("kept"));
    QFile file(QDir(root.path()).filePath(QStringLiteral("a file")));
    // Opening for writing creates the file, so this case fails for not being a folder and not for
    // being absent.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const struct {
        const char* what;
        uint code;
        QStringList uris;
    } cases[] = {
        {"cancelled", 1, {QUrl::fromLocalFile(kept).toString()}},
        {"ended otherwise", 2, {}},
        {"a file, from a portal that ignores the folders-only option",
         0,
         {QUrl::fromLocalFile(file.fileName()).toString()}},
        {"a folder that is not there", 0, {QUrl::fromLocalFile(root.filePath(QStringLiteral("gone"))).toString()}},
        {"not a local file", 0, {QStringLiteral("sftp://host/home")}},
        {"two folders", 0, {QUrl::fromLocalFile(kept).toString(), QUrl::fromLocalFile(root.path()).toString()}},
    };
    // One chooser serves all cases, so an earlier refusal must not affect a later request.
    const FolderChooser chooser(bus.connect(QStringLiteral("app")), dialog);
    for (const auto& c : cases) {
        portal.code = c.code;
        portal.uris = c.uris;
        EXPECT_EQ(chooser.choose(request), std::nullopt) << c.what;
    }
    EXPECT_EQ(dialogs, 0) << "a portal's answer stands, also a cancel";
}

TEST_F(FolderChooserFixture, QtsOwnDialogShowsWholeColumns) {
    // The returned dialog belongs to the caller, hence the unique_ptr.
    const std::unique_ptr<QFileDialog> shown(FolderChooser::makeThemeDialog(request));
    EXPECT_EQ(shown->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(shown->testOption(QFileDialog::ShowDirsOnly));
    EXPECT_TRUE(shown->testOption(QFileDialog::ReadOnly));
    EXPECT_GE(shown->width(), 840);
    // The tree view exists only when Qt draws the dialog with its own widgets. A null pointer
    // would mean that a native dialog is in use.
    auto* list = shown->findChild<QTreeView*>();
    ASSERT_NE(list, nullptr) << "offscreen has no native dialog";
    // The name column takes the spare width while the others fit their contents, so no column is
    // cut off.
    EXPECT_EQ(list->header()->sectionResizeMode(0), QHeaderView::Stretch);
    for (int column = 1; column < list->header()->count(); ++column)
        EXPECT_EQ(list->header()->sectionResizeMode(column), QHeaderView::ResizeToContents) << column;
}

TEST_F(FolderChooserFixture, WithoutAPortalThePlatformDialogAsks) {
    // Nothing on this bus owns the portal's name, so the callback has to be asked, and just once.
    const FolderChooser chooser(bus.connect(QStringLiteral("app")), dialog);
    EXPECT_EQ(chooser.choose(request), QStringLiteral("/from/the/dialog"));
    EXPECT_EQ(dialogs, 1);
}

} // namespace
} // namespace quarno::test
