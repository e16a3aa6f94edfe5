#include "QuarnoPlatform/RunningProcesses.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace quarno;

TEST(RunningProcesses, FindsProgramsByKernelNameOrExecutable) {
    // This test program's name is longer than the kernel keeps, so only its executable tells it.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    ASSERT_GT(self.toUtf8().size(), 15);
    struct Case {
        QString name;
        bool running;
    } cases[] = {
        {self, true}, {"quarno-no-such-program", false}, {"", false}, {"/" + self, false}, {"../" + self, false},
    };
    for (const Case& c : cases) EXPECT_EQ(RunningProcesses::isRunning(c.name), c.running) << c.name.toStdString();
}
