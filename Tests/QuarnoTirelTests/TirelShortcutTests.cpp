/*
 * Checks how a stored setting becomes a registered global key, and how the outcome reaches the
 * user as an error or a note on the model. Both fixtures wire a TirelShortcut to a fake hot key, a
 * temporary settings store and a TirelModel, and the tests then read the fake's record and the
 * model's texts. A changed setting takes effect when update() runs; the fake's later answers,
 * losses and changes of reach arrive without that call.
 */
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Shell/TirelShortcut.h"

#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "ShellFakes.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace quarno {
namespace {

using namespace quarno::test;
using Key = GlobalHotKey::Key;

// The shortcut is built from references to the three members above it, so it must stay declared
// last: it is then built last and destroyed first.
struct ShortcutFixture : ::testing::Test {
    TemporarySettings settings;
    TirelModel model{std::make_unique<FakeSampler>(), std::make_unique<FakeSleep>(), settings.store, nullptr};
    FakeHotKey hotKey;
    TirelShortcut shortcut{hotKey, settings.store, model};

    // Writing the setting and calling update() belong together here, so each choose() stands for
    // one complete change by the user.
    void choose(const char* value) {
        settings.store.setValue(TirelShortcut::settingKey, QString::fromLatin1(value));
        shortcut.update();
    }
};

TEST(TirelShortcutKey, SettingNamesTheKey) {
    EXPECT_EQ(TirelShortcut::key(QStringLiteral("p")), Key::p);
    EXPECT_EQ(TirelShortcut::key(QStringLiteral("m")), Key::m);
    EXPECT_EQ(TirelShortcut::key(QStringLiteral("space")), Key::space);
    EXPECT_EQ(TirelShortcut::key(QStringLiteral("off")), std::nullopt);
    // The match is exact in case, and what is not recognised falls back to p: "OFF" does not
    // switch the shortcut off, it selects p, as the empty string does.
    for (auto unknown : {"q", "", "P", "Space", "OFF"})
        EXPECT_EQ(TirelShortcut::key(QString::fromLatin1(unknown)), Key::p);
}

TEST_F(ShortcutFixture, AbsentSettingRegistersPOnce) {
    shortcut.update();
    shortcut.update();
    // The second update() finds the key unchanged and must not register it again, so the record
    // holds one entry.
    EXPECT_EQ(hotKey.registrations, std::vector<Key>{Key::p});
    EXPECT_EQ(model.shortcutError(), std::nullopt);
}

TEST_F(ShortcutFixture, OffUnregistersAndOnRegistersAgain) {
    choose("m");
    choose("off");
    EXPECT_FALSE(hotKey.registered);
    choose("p");
    // Switching off adds no entry to the record: m, off, p leaves just m and p.
    EXPECT_EQ(hotKey.registrations, (std::vector<Key>{Key::m, Key::p}));
    EXPECT_EQ(hotKey.registered, Key::p);
}

TEST_F(ShortcutFixture, FailuresBecomeTheErrorText) {
    // The number set here is the one that appears in brackets in the error text.
    hotKey.failure = 10;
    choose("space");
    EXPECT_EQ(model.shortcutError(), QStringLiteral("Shortcut unavailable (10). Choose another combination."));
    choose("space");
    // The failed attempt counts as the one registration; choosing the same value again keeps the
    // error and adds nothing.
    EXPECT_EQ(hotKey.registrations.size(), 1u) << "the same value never retries";
    choose("off");
    EXPECT_EQ(model.shortcutError(), std::nullopt);

    // A handler that is not installed gets its own text, without a number, because another
    // combination would not help.
    hotKey.installed = false;
    choose("m");
    EXPECT_EQ(model.shortcutError(),
              QStringLiteral("Could not install the global shortcut handler. Restart Quarno Tirel to retry."));
}

// A Wayland session whose portal has no shortcuts: the X11 grab through XWayland, which
// works only with the focus, or nothing at all. Offscreen, there is no tray to point to.
TEST_F(ShortcutFixture, TheSessionsReachIsSaidBesideThePicker) {
    shortcut.update();
    EXPECT_EQ(model.shortcutNote(), std::nullopt);
    // A limited reach is a note and not an error, since the key is still registered.
    hotKey.changeReach(GlobalHotKey::Reach::focusedWindows);
    EXPECT_EQ(model.shortcutNote(), TirelShortcut::focusOnlyText());
    EXPECT_TRUE(model.shortcutNote()->contains(QStringLiteral("focus")));
    EXPECT_EQ(model.shortcutError(), std::nullopt);
    choose("off");
    EXPECT_EQ(model.shortcutNote(), std::nullopt) << "nothing to say about a shortcut that is off";
    choose("m");
    EXPECT_EQ(model.shortcutNote(), TirelShortcut::focusOnlyText());

    // With no reach at all the note gives way to an error, so the two texts do not appear
    // together.
    hotKey.changeReach(GlobalHotKey::Reach::nowhere);
    hotKey.lose();
    EXPECT_EQ(model.shortcutNote(), std::nullopt);
    EXPECT_EQ(model.shortcutError(), TirelShortcut::noShortcutsText(false));
    EXPECT_FALSE(model.shortcutError()->contains(QStringLiteral("tray"))) << "no tray to open it from";
    EXPECT_TRUE(TirelShortcut::noShortcutsText(true).contains(QStringLiteral("tray menu")));
}

TEST_F(ShortcutFixture, PressIsDeliveredOnALaterTurn) {
    int activations = 0;
    QObject::connect(&shortcut, &TirelShortcut::activated, [&] { ++activations; });
    shortcut.update();
    hotKey.press();
    // The press must not emit activated() from inside the hot key's own call; the signal comes
    // once the event loop runs.
    EXPECT_EQ(activations, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(activations, 1);
}

} // namespace
} // namespace quarno

namespace quarno {
namespace {

using namespace quarno::test;

struct LaterAnswers : ::testing::Test {
    TemporarySettings settings;
    TirelModel model{std::make_unique<FakeSampler>(), std::make_unique<FakeSleep>(), settings.store, nullptr};
    FakeHotKey hotKey;
    TirelShortcut shortcut{hotKey, settings.store, model};
};

TEST_F(LaterAnswers, ARefusalALossAndARecoveryReachTheErrorText) {
    shortcut.update();
    // The answer arrives after update() has returned, so the error text has to change without
    // another update().
    hotKey.answerLater(1);
    EXPECT_EQ(model.shortcutError(), QStringLiteral("Shortcut unavailable (1). Choose another combination."));
    hotKey.restore();
    EXPECT_EQ(model.shortcutError(), std::nullopt);
    hotKey.lose();
    EXPECT_EQ(model.shortcutError(), TirelShortcut::handlerMissingText());

    // A refusal and a loss can still arrive for a key that was given up in the meantime; neither
    // may bring an error back.
    settings.store.setValue(TirelShortcut::settingKey, QStringLiteral("off"));
    shortcut.update();
    hotKey.answerLater(2);
    hotKey.lose();
    EXPECT_EQ(model.shortcutError(), std::nullopt) << "nothing is reported while the shortcut is off";
}

} // namespace
} // namespace quarno
