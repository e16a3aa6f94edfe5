/*
 * Runs one table of environment settings through the single process-wide UpdateConfirmation, one
 * case after the other. Each round sets the variables, adopts them, checks the resulting state and
 * confirms twice. A socket pair and a temporary file receive whatever is written, and both are
 * examined after the last round.
 */
#include "QuarnoPlatform/SoftwareUpdate/UpdateConfirmation.h"

#include <QTemporaryFile>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdlib>
#include <string>

namespace quarno {
namespace {

// What the app makes of the hand-over variables; both always leave the environment.
TEST(UpdateConfirmation, OnlyASocketIsTakenAndConfirmedOnce) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    struct Case {
        const char* name;
        // An empty text leaves the confirm variable unset for that case.
        std::string descriptor;
        const char* rolledBack;
        bool pending;
        bool rolledBackSeen;
    } cases[] = {
        {"socket", std::to_string(pair[1]), nullptr, true, false},
        {"regular file", std::to_string(file.handle()), nullptr, false, false},
        {"standard output", "1", nullptr, false, false},
        {"not a number", "3x", nullptr, false, false},
        {"after a rollback", "", "1", false, true},
        {"rollback flag of another value", "", "yes", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.descriptor.empty()) ::setenv(UpdateConfirmation::confirmVariable, c.descriptor.c_str(), 1);
        if (c.rolledBack) ::setenv(UpdateConfirmation::rolledBackVariable, c.rolledBack, 1);
        UpdateConfirmation::adoptEnvironment();
        UpdateConfirmation& confirmation = UpdateConfirmation::process();
        EXPECT_EQ(confirmation.pending(), c.pending);
        // The last case follows one that saw a rollback, so it also shows that the earlier flag
        // does not linger.
        EXPECT_EQ(confirmation.rolledBack(), c.rolledBackSeen);
        EXPECT_EQ(std::getenv(UpdateConfirmation::confirmVariable), nullptr);
        EXPECT_EQ(std::getenv(UpdateConfirmation::rolledBackVariable), nullptr);
        if (c.pending) {
            // The pair was made without SOCK_CLOEXEC, so the flag can only come from the adoption.
            EXPECT_EQ(::fcntl(pair[1], F_GETFD) & FD_CLOEXEC, FD_CLOEXEC) << "children would inherit it";
        }
        confirmation.confirm();
        confirmation.confirm();
        EXPECT_FALSE(confirmation.pending());
    }
    // Zero-filled, so the three bytes read are already terminated for the string comparison.
    char received[16] = {};
    EXPECT_EQ(::read(pair[0], received, sizeof received), 3); // the socket closed after one "ok\n"
    EXPECT_STREQ(received, "ok\n");
    EXPECT_EQ(file.size(), 0);
    ::close(pair[0]);
}

} // namespace
} // namespace quarno
