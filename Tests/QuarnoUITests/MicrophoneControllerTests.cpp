/*
 * Tests how the microphone mute is read, switched and then watched until the change has proved to
 * hold. The verification rule is tested first as plain values; the controller tests then use fake
 * devices and a fake clock, moving time forward and calling refresh themselves. A toggle reads the
 * device, writes the new state and stays in a confirming state until a later reading confirms or
 * rejects it. Two tests near the end let the event loop run to check that the controller makes its
 * passes without help and stops when told.
 */
#include "QuarnoUI/MicrophoneController.h"

#include "FakeAudioInputDevices.h"
#include "QuarnoTestSupport/QtPrinting.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace quarno;
using Result = MicrophoneMuteVerification::Result;

namespace {

const QString keepFailure = "The microphone did not keep the requested mute state. Use your call app’s mute control.";
const QString changedFailure = "Default microphone changed. Check its mute state.";
const QString verifyFailure = "Could not verify microphone mute. Use your call app’s mute control.";

struct Rig {
    // Device 0 is the default input. Zero is a valid identifier here and must not be taken for "no
    // device".
    explicit Rig(std::optional<std::uint32_t> mute = 0) {
        devices.devices[0].mute = mute;
        devices.defaultDevice = 0;
    }
    // The controller is declared last because it uses the members above it, through references and
    // through the callback, and must be destroyed before them.
    FakeAudioInputDevices devices;
    FakeClock clock;
    bool utilityRunning = false;
    QStringList askedPrograms;
    // The callback reads utilityRunning at the time of the question, so a test may set it after
    // construction. It captures this, so a rig must stay where it was built.
    MicrophoneController controller{devices, clock, [this](const QString& program) {
                                        askedPrograms << program;
                                        return utilityRunning;
                                    }};
};

} // namespace

TEST(MicrophoneMuteVerification, ChecksDeviceThenStateThenTime) {
    // Device 7, muting wanted, started at 10.0 s.
    const MicrophoneMuteVerification muting{7, true, 10.0};
    // The device is checked first, so a changed default is reported even if the state is
    // unreadable as well. An unreadable state fails at once. A wrong state is tolerated before 0.3
    // s and fails from then on; the right state is confirmed from 1.5 s. At 0.29 s a false reading
    // is still pending, at 0.3 s it fails.
    struct Case {
        std::optional<std::uint32_t> current;
        std::optional<bool> muted;
        double elapsed;
        Result expected;
    } cases[] = {
        {std::nullopt, true, 2.0, Result::failed(changedFailure)},
        {8, true, 2.0, Result::failed(changedFailure)},
        {std::nullopt, std::nullopt, 0.0, Result::failed(changedFailure)},
        {7, std::nullopt, 0.0, Result::failed(verifyFailure)},
        {7, false, 0.0, Result::pending()},
        {7, false, 0.29, Result::pending()},
        {7, false, 0.3, Result::failed(keepFailure)},
        {7, true, 0.3, Result::pending()},
        {7, true, 1.49, Result::pending()},
        {7, true, 1.5, Result::confirmed()},
        {7, false, 5.0, Result::failed(keepFailure)},
    };
    for (const Case& c : cases) {
        const Result result = muting.evaluate(c.current, c.muted, 10.0 + c.elapsed);
        EXPECT_EQ(int(result.kind), int(c.expected.kind)) << "after " << c.elapsed << " s";
        EXPECT_EQ(result.message, c.expected.message) << "after " << c.elapsed << " s";
    }
    // An unmute is held to the same rule.
    const MicrophoneMuteVerification unmuting{0, false, 0.0};
    EXPECT_EQ(unmuting.evaluate(0, false, 1.5), Result::confirmed());
    EXPECT_EQ(unmuting.evaluate(0, true, 0.5), Result::failed(keepFailure));
}

TEST(MicrophoneController, StartsCheckingAndReadsNothingBeforeStart) {
    Rig rig;
    EXPECT_EQ(rig.controller.status(), "Checking default microphone…");
    EXPECT_EQ(rig.controller.deviceName(), "Default microphone");
    // The value is optional, so this checks that no state is known, not that the microphone is
    // unmuted. The same holds for the other EXPECT_FALSE checks on it.
    EXPECT_FALSE(rig.controller.isMuted());
    EXPECT_FALSE(rig.controller.canToggle());
    EXPECT_EQ(rig.devices.defaultReads, 0);
}

TEST(MicrophoneController, ReadsTheDefaultDevice) {
    using Device = FakeAudioInputDevices::Device;
    // Knowing the state and being able to change it are separate: a read-only device still shows
    // its mute state, and an unknown settable flag is treated like read-only. A mute value of 2 is
    // neither on nor off, so it counts as unreadable.
    struct Case {
        const char* what;
        std::optional<Device> device; // none: no default input
        std::optional<bool> muted;
        bool canToggle;
        QString name;
        QString status;
    } cases[] = {
        {"no default input", std::nullopt, std::nullopt, false, "No default microphone",
         "Default microphone unavailable"},
        {"unmuted", Device{}, false, true, "Desk Mic", "Default microphone unmuted"},
        {"muted", Device{.mute = 1}, true, true, "Desk Mic", "Default microphone muted"},
        {"no name", Device{.name = std::nullopt}, false, true, "Default microphone", "Default microphone unmuted"},
        {"no mute switch", Device{.hasMute = false}, std::nullopt, false, "Desk Mic",
         "This microphone does not support device mute"},
        {"switch reads 2", Device{.mute = 2}, std::nullopt, false, "Desk Mic", "Could not read microphone mute state"},
        {"switch unreadable", Device{.mute = std::nullopt}, std::nullopt, false, "Desk Mic",
         "Could not read microphone mute state"},
        {"read only", Device{.mute = 1, .settable = false}, true, false, "Desk Mic",
         "Microphone mute cannot be controlled on this device"},
        {"settable unknown", Device{.settable = std::nullopt}, false, false, "Desk Mic",
         "Microphone mute cannot be controlled on this device"},
    };
    for (const Case& c : cases) {
        Rig rig;
        // Clears the device that the rig set up, so the first row really has no default input.
        rig.devices.devices.clear();
        rig.devices.defaultDevice.reset();
        if (c.device) {
            rig.devices.devices[0] = *c.device; // device 0 is a real device
            rig.devices.defaultDevice = 0;
        }
        rig.controller.refresh();
        EXPECT_EQ(rig.controller.isMuted(), c.muted) << c.what;
        EXPECT_EQ(rig.controller.canToggle(), c.canToggle) << c.what;
        EXPECT_EQ(rig.controller.deviceName(), c.name) << c.what;
        EXPECT_EQ(rig.controller.status(), c.status) << c.what;
        EXPECT_EQ(rig.controller.deviceID(), c.device ? std::optional<std::uint32_t>(0) : std::nullopt) << c.what;
    }
}

TEST(MicrophoneController, DefaultDeviceChangingDuringTheReadWaitsForTheNewOne) {
    Rig rig;
    rig.devices.devices[4] = {};
    // One reading asks for the default device at its start and again at its end; a difference
    // means the values between may belong to either device, so they are dropped.
    rig.devices.switchAtRead = 2; // the second look in one reading
    rig.devices.switchTo = 4;
    rig.controller.refresh();
    EXPECT_EQ(rig.controller.deviceName(), "Default microphone changed");
    EXPECT_EQ(rig.controller.status(), "Checking the new microphone…");
    EXPECT_FALSE(rig.controller.deviceID());
    EXPECT_FALSE(rig.controller.isMuted());
    // The switch has already happened, so both looks now agree on device 4 and its values are
    // accepted.
    rig.controller.refresh();
    EXPECT_EQ(rig.controller.deviceID(), 4u);
    EXPECT_EQ(rig.controller.status(), "Default microphone unmuted");
}

TEST(MicrophoneController, ToggleRefusalsLeaveTheReasonAsLastError) {
    // The write count separates refusals before the write from a write that the device turned
    // down, which is logged once. In no case may the controller be left confirming.
    struct Case {
        const char* what;
        std::function<void(Rig&)> setUp;
        QString error;
        size_t writes;
    } cases[] = {
        {"read only", [](Rig& r) { r.devices.at(0)->settable = false; },
         "Microphone mute cannot be controlled on this device", 0},
        {"no device", [](Rig& r) { r.devices.defaultDevice.reset(); }, "Default microphone unavailable", 0},
        {"write refused", [](Rig& r) { r.devices.at(0)->acceptsWrites = false; }, "Could not change microphone mute",
         1},
        {"device switched after the reading",
         [](Rig& r) {
             // The new device must exist, so that the refusal comes from the change itself and not
             // from a missing device.
             r.devices.devices[3] = {};
             r.devices.switchAtRead = 3; // toggle reads twice, then checks once more before writing
             r.devices.switchTo = 3;
         },
         "Default microphone changed. Try again.", 0},
    };
    for (const Case& c : cases) {
        Rig rig;
        c.setUp(rig);
        EXPECT_FALSE(rig.controller.toggle()) << c.what;
        EXPECT_EQ(rig.controller.lastActionError(), c.error) << c.what;
        EXPECT_EQ(rig.controller.status(), c.error) << c.what;
        EXPECT_FALSE(rig.controller.isConfirming()) << c.what;
        EXPECT_EQ(rig.devices.writes.size(), c.writes) << c.what;
    }
}

TEST(MicrophoneController, AChangeThatHoldsIsConfirmedAfterItsWait) {
    Rig rig;
    rig.controller.refresh();
    // Created after the refresh, so it counts the signals of the toggle alone.
    QSignalSpy changes(&rig.controller, &MicrophoneController::changed);
    ASSERT_TRUE(rig.controller.toggle());
    EXPECT_EQ(rig.devices.writes, (std::vector<std::pair<std::uint32_t, bool>>{{0, true}}));
    EXPECT_EQ(rig.controller.status(), "Confirming microphone change…");
    // The write went through, but the state is withheld until it has been confirmed, and a further
    // toggle is not offered.
    EXPECT_FALSE(rig.controller.isMuted());
    EXPECT_FALSE(rig.controller.canToggle());
    EXPECT_EQ(changes.count(), 1);

    // At 1.4 s the state is right but the 1.5 s wait is not over. The loop does not turn in this
    // test, so refresh is what makes the pass.
    rig.clock.seconds += 1.4;
    rig.controller.refresh();
    EXPECT_TRUE(rig.controller.isConfirming());
    EXPECT_EQ(rig.controller.status(), "Confirming microphone change…");

    // Now 1.6 s in total, past the wait, and the device still reads muted.
    rig.clock.seconds += 0.2;
    rig.controller.refresh();
    EXPECT_FALSE(rig.controller.isConfirming());
    EXPECT_EQ(rig.controller.isMuted(), true);
    EXPECT_EQ(rig.controller.status(), "Default microphone muted");
    EXPECT_FALSE(rig.controller.lastActionError());
    // Other programs are looked up when a change fails, not when it holds.
    EXPECT_TRUE(rig.askedPrograms.isEmpty());
}

TEST(MicrophoneController, AChangeThatIsUndoneIsReported) {
    // The error tells why the change failed, while the status goes back to what the device reads
    // now: after a switch to the muted headset the status is muted although the action failed.
    struct Case {
        const char* what;
        bool utilityRunning;
        std::function<void(Rig&)> undo;
        QString error;
        QString status;
    } cases[] = {
        {"flipped back", false, [](Rig& r) { r.devices.at(0)->mute = 0; }, keepFailure, "Default microphone unmuted"},
        {"flipped back by the utility", true, [](Rig& r) { r.devices.at(0)->mute = 0; },
         "The microphone change did not stay applied. MicTray is running and may override it. Quit MicTray to let "
         "Quarno control mute, or use MicTray instead.",
         "Default microphone unmuted"},
        {"another default", false,
         [](Rig& r) {
             r.devices.devices[5] = {.name = QString("Headset"), .mute = 1};
             r.devices.defaultDevice = 5;
         },
         changedFailure, "Default microphone muted"},
        {"state lost", false, [](Rig& r) { r.devices.at(0)->mute = std::nullopt; }, verifyFailure,
         "Could not read microphone mute state"},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.utilityRunning = c.utilityRunning;
        ASSERT_TRUE(rig.controller.toggle()) << c.what;
        c.undo(rig);
        // Half a second is past the 0.3 s of tolerance, so a state that flipped back fails in this
        // very pass.
        rig.clock.seconds += 0.5;
        rig.controller.refresh();
        EXPECT_FALSE(rig.controller.isConfirming()) << c.what;
        EXPECT_EQ(rig.controller.lastActionError(), c.error) << c.what;
        EXPECT_EQ(rig.controller.status(), c.status) << c.what;
        // One question per failure, whichever kind it is. The answer changes the message in the
        // row where the utility is running.
        EXPECT_EQ(rig.askedPrograms, QStringList{"mictray"}) << c.what;
    }
}

TEST(MicrophoneController, AReversalBeforeTheFloorStaysPending) {
    Rig rig;
    ASSERT_TRUE(rig.controller.toggle());
    rig.devices.at(0)->mute = 0;
    // Still under 0.3 s: a device may briefly report its old state after a write, and that must
    // not count as a failure.
    rig.clock.seconds += 0.2;
    rig.controller.refresh();
    EXPECT_TRUE(rig.controller.isConfirming());
    EXPECT_FALSE(rig.controller.lastActionError());
}

TEST(MicrophoneController, ToggleWhileConfirmingChangesNothing) {
    Rig rig;
    ASSERT_TRUE(rig.controller.toggle());
    QSignalSpy changes(&rig.controller, &MicrophoneController::changed);
    // The refusal must come before any device access, so neither the reads nor the writes may
    // grow, and no signal is sent.
    const int readsBefore = rig.devices.defaultReads;
    EXPECT_FALSE(rig.controller.toggle());
    EXPECT_EQ(rig.devices.writes.size(), 1u);
    EXPECT_EQ(rig.devices.defaultReads, readsBefore);
    EXPECT_TRUE(rig.controller.isConfirming());
    EXPECT_EQ(changes.count(), 0);
}

TEST(MicrophoneController, TheWatchRunsByItselfAndStopEndsIt) {
    Rig rig;
    // On the real clock, with the event loop turning: the passes of the watch confirm the change.
    MicrophoneController controller(rig.devices);
    ASSERT_TRUE(controller.toggle());
    // The limit leaves ample room beyond the 1.5 s that a confirmation takes.
    QTRY_VERIFY_WITH_TIMEOUT(!controller.isConfirming(), 4000);
    EXPECT_EQ(controller.status(), "Default microphone muted");

    ASSERT_TRUE(controller.toggle());
    // Stopping in the middle of a confirmation gives up the wait and shows what the device reads,
    // here the new unmuted state.
    controller.stop();
    EXPECT_FALSE(controller.isConfirming());
    EXPECT_EQ(controller.status(), "Default microphone unmuted");
    const int reads = rig.devices.defaultReads;
    // Long enough for a leftover pass to reveal itself by raising the read count.
    QTest::qWait(500);
    EXPECT_EQ(rig.devices.defaultReads, reads);
}

TEST(MicrophoneController, StartRunsOneLoopAndStopReadsOnceMore) {
    Rig rig;
    rig.controller.start();
    rig.controller.start();
    EXPECT_TRUE(rig.controller.isRunning());
    EXPECT_EQ(rig.controller.status(), "Default microphone unmuted");
    // The reads made by one start serve as the measure for the next pass, so the test does not
    // depend on how many there are.
    const int afterStart = rig.devices.defaultReads;
    QTRY_VERIFY_WITH_TIMEOUT(rig.devices.defaultReads > afterStart, 3000);
    EXPECT_EQ(rig.devices.defaultReads, 2 * afterStart); // one more reading, not two loops' worth
    // Changed without telling the controller; the muted status below can come only from the
    // reading that stop makes.
    rig.devices.at(0)->mute = 1;
    rig.controller.stop();
    EXPECT_FALSE(rig.controller.isRunning());
    EXPECT_EQ(rig.controller.status(), "Default microphone muted");
}
