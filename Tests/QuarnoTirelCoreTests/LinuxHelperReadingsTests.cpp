#include "QuarnoTirelCore/Platform/Linux/LinuxHelperReadings.h"
#include "QuarnoTirelCore/Platform/Linux/LinuxTirelPlatform.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace quarno {
namespace {

// The traffic run confirms each row against the start the sampler recorded, so both must
// read the same stamp or no process ever gets a rate.
TEST(LinuxHelperReadings, StartStampsAgreeWithTheProcessSampler) {
    LinuxHelperReadings helpers;
    LinuxTirelPlatform platform;
    for (const std::int32_t pid : {static_cast<std::int32_t>(getpid()), 1}) {
        const auto task = platform.readProcess(pid).task;
        ASSERT_TRUE(task) << pid;
        EXPECT_EQ(helpers.processStart(pid), task->start) << pid;
    }
    EXPECT_FALSE(helpers.processStart(0));
    EXPECT_FALSE(helpers.processStart(-1));
    EXPECT_FALSE(helpers.processStart(0x7fffffff));
}

} // namespace
} // namespace quarno
