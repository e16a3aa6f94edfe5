/*
 * Exercises the checks on an install folder and the life of staging folders against real folders
 * in a temporary directory. A location counts as usable when installLocationProblem returns
 * nothing, so a value there means a refusal. The permission test forks, and the child hands its
 * findings back through its exit status.
 */
#include "QuarnoPlatform/SoftwareUpdate/UpdateInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quarno {
namespace {

// A failed assertion leaves only this helper, and the calling test goes on. The content is flushed
// when the file object closes at the end.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(UpdateInstaller, InstallLocationMustBeOursAndWritable) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkdir(root.filePath("app")));
    EXPECT_EQ(UpdateInstaller::installLocationProblem(root.filePath("app")), std::nullopt);
    EXPECT_TRUE(UpdateInstaller::installLocationProblem(root.filePath("missing")));
    EXPECT_TRUE(UpdateInstaller::installLocationProblem(QStringLiteral("/usr/bin")));
    writeFile(root.filePath("file"), "x");
    EXPECT_TRUE(UpdateInstaller::installLocationProblem(root.filePath("file")));
}

// Permission bits do not bind root, so the check runs in a child that gives its rights up.
TEST(UpdateInstaller, ReadOnlyInstallFolderIsRefused) {
    QTemporaryDir root;
    const QString open = root.filePath("open/app");
    const QString locked = root.filePath("locked/app");
    // The temporary directory is created for its owner alone, so it is opened to 0755 below.
    // Without that the unprivileged child could not reach either folder.
    ASSERT_TRUE(QDir().mkpath(open) && QDir().mkpath(locked));
    ::chmod(QFile::encodeName(root.path()).constData(), 0755);
    ::chmod(QFile::encodeName(root.filePath("locked")).constData(), 0555);
    ::chmod(QFile::encodeName(locked).constData(), 0555);
    const uid_t nobody = 65534;
    // Only root can give folders away. For another user the folders already belong to the account
    // the child runs under.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(root.filePath("open")).constData(), nobody, nobody), 0);
        ASSERT_EQ(::chown(QFile::encodeName(open).constData(), nobody, nobody), 0);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The user id goes last, because after it the process no longer has the right to change
        // its groups.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(9);
        // The status is a bit set: 0 when both answers are right, 1 when the open folder was
        // refused, 2 when the locked one was accepted, 3 for both. 9 is kept for a failed drop of
        // rights.
        const bool openAccepted = !UpdateInstaller::installLocationProblem(open);
        const bool lockedRefused = UpdateInstaller::installLocationProblem(locked).has_value();
        ::_exit((openAccepted ? 0 : 1) | (lockedRefused ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 9) << "could not drop privileges";
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "a writable folder was refused";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "a read-only folder was accepted";
    ::chmod(QFile::encodeName(root.filePath("locked")).constData(), 0755);
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

TEST(UpdateInstaller, StagingFoldersLieBesideTheAppAndAreRemovedAsLeftovers) {
    QTemporaryDir root;
    const QString app = root.filePath("app");
    ASSERT_TRUE(QDir().mkdir(app));
    writeFile(app + "/version", "1");
    const auto staging = UpdateInstaller::makeStagingFolder(app);
    ASSERT_TRUE(staging);
    // QFileInfo::path is the parent folder, so this asks for a sibling of the app folder.
    EXPECT_EQ(QFileInfo(*staging).path(), QFileInfo(app).canonicalPath());
    writeFile(*staging + "/version", "2");
    ASSERT_TRUE(QDir().mkdir(root.filePath(".other.update-1")));

    UpdateInstaller::removeLeftovers(app);
    EXPECT_FALSE(QFileInfo::exists(*staging));
    EXPECT_TRUE(QFileInfo::exists(app + "/version"));
    EXPECT_TRUE(QFileInfo::exists(root.filePath(".other.update-1"))) << "another app's folder was removed";
}

} // namespace
} // namespace quarno
