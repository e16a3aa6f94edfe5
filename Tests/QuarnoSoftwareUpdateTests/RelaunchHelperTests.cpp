/*
 * Runs the relaunch helper as a separate process and judges it by its exit code: 2 for arguments
 * it refuses, 0 when it has accepted them and done its work. A successful start is proven a second
 * way, through the log that the started payload writes.
 */
#include "UpdateTestSupport/UpdateTestBed.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace quarno {
namespace {

// Gives -1 when the helper cannot start, crashes or takes longer than 30 s, so none of these can
// pass for the expected 0 or 2.
int runHelper(const QStringList& arguments) {
    QProcess helper;
    helper.start(QStringLiteral(QUARNO_RELAUNCH_HELPER), arguments);
    if (!helper.waitForFinished(30'000)) return -1;
    return helper.exitStatus() == QProcess::NormalExit ? helper.exitCode() : -1;
}

TEST(RelaunchHelper, RefusesMalformedArguments) {
    struct Case {
        QStringList arguments;
    } cases[] = {
        {{}},
        {{"123"}},
        {{"abc", "/bin/true"}},
        {{"12x", "/bin/true"}},
        {{"0", "/bin/true"}},
        {{"-5", "/bin/true"}},
        {{"99999999999999999999", "/bin/true"}},
        {{"123", "relative/program"}},
        {{"123", "/bin/true", "extra"}},
        // A trial start names the app's folder and the copy it replaced, beside it.
        {{"123", "/bin/true", "/opt/app", "/opt/.app.update-1"}},
        {{"123", "/bin/true", "/opt/app", "/tmp/.app.update-1", "60"}},
        {{"123", "/bin/true", "/opt/app", "/opt/other", "60"}},
        {{"123", "/bin/true", "/opt/app", "/opt/.app.update-", "60"}},
        {{"123", "/bin/true", "app", "/.app.update-1", "60"}},
        {{"123", "/bin/true", "/opt/app", "/opt/.app.update-1", "0"}},
        {{"123", "/bin/true", "/opt/app", "/opt/.app.update-1", "1m"}},
    };
    for (const Case& c : cases) EXPECT_EQ(runHelper(c.arguments), 2) << c.arguments.join(' ').toStdString();
}

TEST(RelaunchHelper, StartsTheProgramOnceTheProcessHasGone) {
    testing::UpdateTestBed bed;    // sets the log the payload writes to
    const qint64 gone = 4'194'304; // the kernel's largest pid: not running here
    EXPECT_EQ(runHelper({QString::number(gone), QFileInfo(bed.app + "/payload").absoluteFilePath()}), 0);
    // The helper can exit before the program has written its line, so the log is polled instead of
    // read once.
    EXPECT_TRUE(testing::waitUntil([&] { return testing::readFile(bed.log) == "started-1\n"; }));
}

} // namespace
} // namespace quarno
