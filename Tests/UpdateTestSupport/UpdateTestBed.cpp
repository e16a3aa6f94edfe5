/*
 * Sets up a fake installation, an HTTPS server with scripted routes and a feed, so that update
 * code can run from check to relaunch inside a temporary folder. A test publishes an archive,
 * passes environment() to the code it drives and then reads the outcome from the files on disk,
 * the log the payload scripts append to and the steps ScriptedWindows records. The free functions
 * build the payloads and archives and wait for conditions; StandardErrorCapture collects what is
 * written to standard error meanwhile.
 */
#include "UpdateTestSupport/UpdateTestBed.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>

namespace quarno::testing {

// Tests the condition before the deadline, so one that already holds succeeds even with a limit of
// 0. Events keep running in between, and the 50 ms cap polls conditions that cause no event, such
// as the end of another process.
bool waitUntil(const std::function<bool()>& done, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// A missing file and an empty one both give an empty array.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A zombie counts as ended, although its /proc entry remains until its parent collects it. The
// state letter follows the program name, which may itself contain spaces or brackets, hence the
// search for the last bracket: in "42 (sh) Z 1" it is at index 6 and the state at 8.
bool processEnded(qint64 pid) {
    const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.isEmpty() || stat.mid(stat.lastIndexOf(')') + 2, 1) == "Z";
}

void writeFile(const QString& path, const QByteArray& content, QFileDevice::Permissions permissions) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(content);
    file.close();
    // Empty permissions leave the mode the file was created with.
    if (permissions) file.setPermissions(permissions);
}

QByteArray infoJson(const QString& version, const QString& identifier) {
    return QJsonDocument(QJsonObject{{"CFBundleIdentifier", identifier}, {"CFBundleVersion", version}}).toJson();
}

QByteArray payload(const QString& version, PayloadStart start) {
    // The shell's :+ form adds its text just when the variable is set and not empty, so version 2
    // logs "started-2", or "started-2 rolled-back" after a rollback.
    QByteArray script = "#!/bin/sh\necho started-" + version.toLatin1() +
                        "${QUARNO_UPDATE_ROLLED_BACK:+ rolled-back} >> \"$QUARNO_UPDATE_TEST_LOG\"\n";
    switch (start) {
    case PayloadStart::confirms:
        // The variable decides whether to confirm, but the write goes to descriptor 3 whatever
        // number it holds.
        return script + "if [ -n \"$QUARNO_UPDATE_CONFIRM_FD\" ]; then echo ok >&3; fi\n";
    case PayloadStart::exitsAtOnce:
        return script + "exit 1\n";
    // The sleep runs in the background because a shell handles a trap only after its foreground
    // command ends, whereas wait returns at once on a signal. Exit status 143 is 128 plus
    // SIGTERM's 15.
    case PayloadStart::hangs:
        // Notes its process id and, should it get SIGTERM, that it did; short sleeps, so
        // that nothing is left running for long when it is killed outright.
        return script +
               "echo $$ > \"$QUARNO_UPDATE_TEST_LOG.trial\"\n"
               "trap 'kill $! 2>/dev/null; echo terminated-" +
               version.toLatin1() +
               " >> \"$QUARNO_UPDATE_TEST_LOG\"; exit 143' TERM\n"
               "while :; do sleep 1 & wait $!; done\n";
    }
    return script;
}

TestArchive versionArchive(const QString& version, const QString& identifier, PayloadStart start) {
    TestArchive archive;
    archive.add({"./", TestArchive::Kind::folder, {}, 0755})
        .file("Info.json", infoJson(version, identifier))
        .file("payload", payload(version, start), 0755)
        .add({"share", TestArchive::Kind::folder, {}, 0755})
        .file("share/notes.txt", "version " + version.toLatin1())
        .add({"current-notes", TestArchive::Kind::symlink, "share/notes.txt"});
    return archive;
}

void ScriptedWindows::showUpdateFound(const UpdateItem& item, const QString&, std::function<void(FoundChoice)> reply) {
    shown << "found " + item.versionString();
    // Replies before returning, so the caller's continuation runs inside this call.
    reply(found);
}
void ScriptedWindows::showUpToDate() { shown << "up to date"; }
void ScriptedWindows::showDownloadStarted(const UpdateItem&, std::function<void()> c) {
    shown << "downloading";
    // Kept for the test to call later; a new download replaces it.
    cancel = std::move(c);
}
void ScriptedWindows::showReadyToInstall(const UpdateItem&, std::function<void(ReadyChoice)> reply) {
    shown << "ready";
    reply(ready);
}
void ScriptedWindows::showInstalling() { shown << "installing"; }
void ScriptedWindows::showError(const SoftwareUpdateError& error) {
    shown << QStringLiteral("error %1").arg(error.code);
    errors << error.localizedDescription;
}

UpdateTestBed::UpdateTestBed() {
    app = root.filePath("app");
    QDir().mkdir(app);
    writeFile(app + "/Info.json", infoJson("1"));
    writeFile(app + "/payload", payload("1"),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                  QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    settings = std::make_unique<SettingsStore>(root.filePath("settings.json"));
    log = root.filePath("log.txt");
    // Looks the target up on each request, so routes added later count. A stalled route wins over
    // a trickling one, and neither uses the route's status or headers.
    server.setHandler([this](const test::HttpsTestServer::Request& request) {
        const auto found = routes.constFind(QString::fromLatin1(request.target));
        if (found == routes.constEnd()) return test::HttpsTestServer::Response{404, {}, "not found"};
        if (found->stall) return test::HttpsTestServer::Response::hold();
        if (found->trickleMs > 0) return test::HttpsTestServer::Response::trickle(found->body, found->trickleMs);
        return test::HttpsTestServer::Response{found->status, found->headers, found->body};
    });
    // Changes the environment of the whole process, which is how the payload scripts it starts
    // learn where to log.
    qputenv("QUARNO_UPDATE_TEST_LOG", QFile::encodeName(log));
}

// Redirects descriptor 2 itself, so output from C code and from child processes is caught as well
// as Qt's. The flush first sends earlier buffered text to the old destination.
StandardErrorCapture::StandardErrorCapture() {
    std::fflush(stderr);
    char name[] = "/tmp/quarno-stderr-XXXXXX";
    // The name is removed right away, so the file vanishes when its last descriptor closes.
    // Close-on-exec keeps this descriptor out of child processes, while the copy made on
    // descriptor 2 is still inherited.
    file_ = ::mkostemp(name, O_CLOEXEC);
    ::unlink(name);
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    ::dup2(file_, STDERR_FILENO);
}

StandardErrorCapture::~StandardErrorCapture() { (void)text(); }

// Ends the capture: the first call restores standard error and returns the text, later ones return
// nothing. This is why the destructor can call it regardless.
QByteArray StandardErrorCapture::text() {
    if (saved_ < 0) return {};
    // Must precede the restore, or text still buffered would miss the file.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
    QByteArray out;
    char buffer[4096];
    for (off_t at = 0;;) {
        // Reads at its own offset because file_ shares its position with the redirected
        // descriptor, which stands after the last write.
        const ssize_t n = ::pread(file_, buffer, sizeof buffer, at);
        if (n <= 0) break;
        out.append(buffer, n);
        at += n;
    }
    ::close(file_);
    // Shown again, so that a failing test still has its output.
    std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stderr);
    return out;
}

// A second answer for the same path replaces the first.
void UpdateTestBed::route(const QString& path, Route answer) { routes.insert(path, std::move(answer)); }

QSslConfiguration UpdateTestBed::clientConfiguration() const {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Adds the test authorities to the default ones, without which the handshake with the test
    // server would fail verification.
    configuration.addCaCertificates(test::HttpsTestServer::authorities());
    return configuration;
}

// Length and signature are computed from the real archive before edit runs, so a test can falsify
// one field and leave the others right. Version "2" gets the short version "1.2".
void UpdateTestBed::publish(const QByteArray& archive, const QString& version,
                            const std::function<void(QJsonObject&)>& edit) {
    route("/app.tar.gz", {200, archive});
    QJsonObject item{{"version", version},
                     {"shortVersion", "1." + version},
                     {"url", server.url("/app.tar.gz")},
                     {"length", archive.size()},
                     {"signature", QString::fromLatin1(key.sign(archive).toBase64())},
                     {"notes", "Plain notes."}};
    if (edit) edit(item);
    route("/feed.json", {200, QJsonDocument(QJsonObject{{"items", QJsonArray{item}}}).toJson()});
}

// The feed address and public key are added in memory; Info.json on disk does not contain them.
QJsonObject UpdateTestBed::bundleKeys() const {
    QJsonObject keys = QJsonDocument::fromJson(readFile(app + "/Info.json")).object();
    keys.insert(BundleInfo::updateFeedKey, server.url("/feed.json"));
    keys.insert(BundleInfo::updatePublicKeyKey, key.publicKeyBase64());
    return keys;
}

SoftwareUpdateEnvironment UpdateTestBed::environment() {
    SoftwareUpdateEnvironment e;
    // Resolves symbolic links, for instance in the temporary folder's path, while installPath
    // below keeps the path as given.
    const QString canonical = QFileInfo(app).canonicalFilePath();
    e.bundle = BundleInfo(bundleKeys(), canonical, canonical + "/payload");
    e.installPath = app;
    e.programPath = canonical + "/payload";
    e.relaunchHelperPath = QStringLiteral(QUARNO_RELAUNCH_HELPER);
    e.cacheFolder = root.filePath("cache");
    // The environment borrows the settings, and its quit callback captures this object, so the
    // test bed must outlive whatever uses them.
    e.settings = settings.get();
    e.tls = clientConfiguration();
    e.idleTimeout = std::chrono::milliseconds(idleTimeout);
    // A loaded machine may take a second over a quick answer; the window's own test sets it.
    e.checkingWindowDelay = std::chrono::minutes(10);
    e.processId = oldProcessId;
    e.quit = [this] { ++quits; };
    return e;
}

QString UpdateTestBed::installedVersion() const {
    return QJsonDocument::fromJson(readFile(app + "/Info.json")).object().value("CFBundleVersion").toString();
}

QString UpdateTestBed::stagedVersion() const {
    // Names with a leading dot are listed only with QDir::Hidden. No staged folder, or more than
    // one, yields an empty version.
    const QStringList staged = QDir(root.path()).entryList({".app.update-*"}, QDir::Dirs | QDir::Hidden);
    if (staged.size() != 1) return {};
    return QJsonDocument::fromJson(readFile(root.filePath(staged.front() + "/Info.json")))
        .object()
        .value("CFBundleVersion")
        .toString();
}

bool UpdateTestBed::nothingLeftBehind() const {
    // A cache folder that was never created lists as empty and passes too.
    return QDir(root.filePath("cache")).entryList(QDir::Files | QDir::Hidden).isEmpty() &&
           QDir(root.path()).entryList({".app.update-*"}, QDir::Dirs | QDir::Hidden).isEmpty();
}

} // namespace quarno::testing

namespace quarno::testing {

// Describes each entry by relative path, permissions in hexadecimal and its link target, type or
// content hash, so two trees can be compared as lists.
QStringList UpdateTestBed::installedTree() const {
    QStringList tree;
    QDirIterator it(app, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QString line = path.mid(app.size()) + QStringLiteral(" %1 ").arg(int(info.permissions()), 0, 16);
        // Links are tested first because isDir() follows them and would report a link to a folder
        // as a folder.
        if (info.isSymLink()) line += "link " + info.symLinkTarget();
        else if (info.isDir()) line += "folder";
        else
            line += "file " +
                    QString::fromLatin1(QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex());
        tree << line;
    }
    // Directory iteration has no fixed order, so sorting makes equal trees give equal lists.
    tree.sort();
    return tree;
}

} // namespace quarno::testing
