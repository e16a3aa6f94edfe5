#include "PrivateSoundServer.h"

#include "QuarnoPlatform/Linux/PulseAudioInputDevices.h"
#include "QuarnoUI/MicrophoneController.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "QuarnoTestSupport/QtPrinting.h"

#include <gtest/gtest.h>

using namespace quarno;

namespace {

// The microphone is the first source, so it has the number 0; the output's echo source comes after.
const QStringList studioModules{"module-native-protocol-unix",
                                "module-null-source source_name=studio description='Studio Microphone'",
                                "module-null-sink sink_name=speakers"};

std::optional<bool> serverSaysMuted(const PrivateSoundServer& server) {
    const std::optional<QString> answer = server.pactl({"get-source-mute", "studio"});
    if (!answer) return std::nullopt;
    return answer->contains("yes");
}

#define WAIT_FOR(condition) QTRY_VERIFY_WITH_TIMEOUT(condition, 8000)

// Waits inside a helper returning void, as the Qt try macros require.
void waitForStatus(const MicrophoneController& controller, const QString& status) {
    WAIT_FOR(controller.status() == status);
}

} // namespace

// A private server with the studio microphone, and a running controller that has read it.
class MicrophoneRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        QString failure;
        ASSERT_TRUE(server.start(&failure)) << failure.toStdString();
        devices = std::make_unique<PulseAudioInputDevices>(server.address());
        controller = std::make_unique<MicrophoneController>(*devices);
        controller->start();
        waitForStatus(*controller, "Default microphone unmuted");
    }

    PrivateSoundServer server{studioModules};
    std::unique_ptr<PulseAudioInputDevices> devices;
    std::unique_ptr<MicrophoneController> controller;
};

TEST_F(MicrophoneRoundTrip, MutesConfirmsAndUnmutesTheDefaultSource) {
    EXPECT_EQ(controller->deviceName(), "Studio Microphone");
    EXPECT_EQ(controller->deviceID(), 0u);
    EXPECT_TRUE(controller->canToggle());

    ASSERT_TRUE(controller->toggle());
    EXPECT_EQ(controller->status(), "Confirming microphone change…");
    waitForStatus(*controller, "Default microphone muted");
    EXPECT_FALSE(controller->lastActionError());
    EXPECT_EQ(serverSaysMuted(server), true);

    ASSERT_TRUE(controller->toggle());
    waitForStatus(*controller, "Default microphone unmuted");
    EXPECT_FALSE(controller->lastActionError());
    EXPECT_EQ(serverSaysMuted(server), false);
}

TEST_F(MicrophoneRoundTrip, AnotherProgramUndoingTheMuteIsReported) {
    ASSERT_TRUE(controller->toggle());
    // The other program undoes the mute once the server has applied it.
    WAIT_FOR(serverSaysMuted(server) == true);
    ASSERT_TRUE(server.pactl({"set-source-mute", "studio", "0"}));
    WAIT_FOR(!controller->isConfirming());
    EXPECT_EQ(controller->lastActionError(),
              "The microphone did not keep the requested mute state. Use your call app’s mute control.");
    EXPECT_EQ(controller->status(), "Default microphone unmuted");
}

TEST_F(MicrophoneRoundTrip, ALostServerIsReportedAndPickedUpAgain) {
    server.kill();
    waitForStatus(*controller, "Default microphone unavailable");
    EXPECT_EQ(controller->deviceName(), "No default microphone");
    EXPECT_FALSE(controller->deviceID());
    EXPECT_FALSE(controller->toggle());

    QString failure;
    ASSERT_TRUE(server.start(&failure)) << failure.toStdString();
    waitForStatus(*controller, "Default microphone unmuted");
    EXPECT_EQ(controller->deviceName(), "Studio Microphone");
}

TEST_F(MicrophoneRoundTrip, AStalledServerCountsAsNoneUntilItAnswersAgain) {
    server.pause();
    // The stall is not known yet: the change is handed over, its watch sees it not applied,
    // and then the server counts as gone.
    ASSERT_TRUE(controller->toggle());
    waitForStatus(*controller, "Default microphone unavailable");
    EXPECT_EQ(controller->lastActionError(),
              "The microphone did not keep the requested mute state. Use your call app’s mute control.");

    server.resume();
    // The server may still carry out the change it had received before it stalled.
    WAIT_FOR(controller->status() == "Default microphone unmuted" ||
             controller->status() == "Default microphone muted");
}

TEST(SoundServerSources, TheEchoOfAnOutputIsNoMicrophone) {
    PrivateSoundServer server({"module-native-protocol-unix", "module-null-sink sink_name=speakers"});
    QString failure;
    ASSERT_TRUE(server.start(&failure)) << failure.toStdString();
    ASSERT_TRUE(server.pactl({"info"})->contains("Default Source: speakers.monitor"));

    PulseAudioInputDevices devices(server.address());
    MicrophoneController controller(devices);
    controller.start();
    // Connected and read (the speakers are known), yet no microphone.
    WAIT_FOR(devices.state().connected);
    controller.refresh();
    EXPECT_EQ(controller.status(), "Default microphone unavailable");
    EXPECT_EQ(controller.deviceName(), "No default microphone");
}

TEST(SoundServerSources, NoServerMeansNoMicrophoneAndNoneIsStarted) {
    QTemporaryDir folder;
    PulseAudioInputDevices devices("unix:" + folder.filePath("native"));
    MicrophoneController controller(devices);
    controller.start();
    EXPECT_EQ(controller.status(), "Default microphone unavailable");
    QTest::qWait(1500); // a few attempts to connect
    EXPECT_FALSE(devices.state().connected);
    EXPECT_EQ(controller.status(), "Default microphone unavailable");
    EXPECT_FALSE(QFile::exists(folder.filePath("native")));
}
