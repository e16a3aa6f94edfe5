/*
 * Checks the appearance choice from the menu's index table up to the stored setting.
 * AppearanceMenu translates between setting words and menu rows, and AppearancePicker ties that
 * menu to the "appearance" key of a SettingsStore in both directions. Reading is lenient and shows
 * an unknown value as System, while writing happens only when a valid row is chosen.
 */
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoUI/AppearanceMenu.h"
#include "QuarnoUI/AppearancePicker.h"
#include "QuarnoUI/QuarnoControlFocus.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include "QuarnoTestSupport/QtPrinting.h"

#include <gtest/gtest.h>

using namespace quarno;

TEST(AppearanceMenu, IndexAndValueTables) {
    const std::pair<QString, int> shown[] = {{"system", 0}, {"light", 1}, {"dark", 2}, {"", 0},
                                             {"Dark", 0},   {"LIGHT", 0}, {"auto", 0}, {QString(100000, u'x'), 0}};
    // The message takes only the first 20 characters because one of the values is 100000 long.
    for (const auto& [value, index] : shown)
        EXPECT_EQ(AppearanceMenu::indexFor(value), index) << value.left(20).toStdString();
    EXPECT_EQ(AppearanceMenu::valueAt(0), "system");
    EXPECT_EQ(AppearanceMenu::valueAt(1), "light");
    EXPECT_EQ(AppearanceMenu::valueAt(2), "dark");
    // The two directions are not mirror images: an unknown word still maps to row 0, but a row
    // outside 0 to 2 has no value.
    EXPECT_EQ(AppearanceMenu::valueAt(-1), std::nullopt);
    EXPECT_EQ(AppearanceMenu::valueAt(3), std::nullopt);
}

namespace {

// The directory is declared before the store because members are built in that order and the
// store's path comes from it. On destruction the store goes first, while its directory still
// exists.
struct PickerRig {
    PickerRig() : store(dir.filePath("settings.json")) {}
    QTemporaryDir dir;
    SettingsStore store;
};

} // namespace

TEST(AppearancePicker, ShowsTheStoredValueElseTheDefaultElseSystem) {
    struct Case {
        const char* name;
        QVariant stored;
        QVariant registered;
        const char* shownTitle;
    };
    // A stored value hides the registered default even when it is unusable: "sepia" over "dark"
    // shows System, not Dark. The default counts only when nothing is stored.
    const Case cases[] = {
        {"nothing", {}, {}, "System"},
        {"registered dark", {}, QString("dark"), "Dark"},
        {"stored light over registered dark", QString("light"), QString("dark"), "Light"},
        {"unknown word", QString("sepia"), QString("dark"), "System"},
        {"capitalised", QString("Dark"), {}, "System"},
        {"empty", QString(""), QString("dark"), "System"},
        {"a number", 2, QString("dark"), "System"},
        {"a bool", true, {}, "System"},
        {"huge", QString(1 << 20, u'd'), {}, "System"},
    };
    for (const Case& c : cases) {
        PickerRig rig;
        // An invalid QVariant marks a value that the case leaves out, so the key is then not set
        // at all.
        if (c.registered.isValid()) rig.store.registerDefaults({{"appearance", c.registered}});
        if (c.stored.isValid()) rig.store.setValue("appearance", c.stored);
        AppearancePicker picker(rig.store);
        EXPECT_EQ(picker.menu()->currentText(), c.shownTitle) << c.name;
        EXPECT_EQ(picker.menu()->count(), 3) << c.name;
        // Showing never writes: an unknown value stays as it was stored.
        EXPECT_EQ(rig.store.storedValue("appearance"), c.stored) << c.name;
    }
}

TEST(AppearancePicker, ChoosingStoresTheValueAlsoWhenAlreadyChosen) {
    PickerRig rig;
    rig.store.registerDefaults({{"appearance", "dark"}});
    AppearancePicker picker(rig.store);
    QSignalSpy spy(&rig.store, &SettingsStore::changed);

    emit picker.menu()->activated(1);
    EXPECT_EQ(rig.store.storedValue("appearance"), "light");
    EXPECT_EQ(picker.menu()->currentText(), "Light");
    // Row 1 is already the current one, yet choosing it stores and announces the value again,
    // which brings the count to 2.
    emit picker.menu()->activated(1);
    EXPECT_EQ(spy.count(), 2);
    // Rows -1 and 3 have no value in the table, so nothing is written and the count stays at 2.
    picker.menu()->coordinator().changed(-1); // nothing chosen
    picker.menu()->coordinator().changed(3);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(rig.store.storedValue("appearance"), "light");

    // A change made elsewhere (another settings window) shows here.
    rig.store.setValue("appearance", "dark");
    EXPECT_EQ(picker.menu()->currentText(), "Dark");
    EXPECT_TRUE(hasQuarnoControlFocus(picker.menu()));
    EXPECT_EQ(picker.menu()->accessibleName(), "Appearance");
    EXPECT_EQ(picker.menu()->accessibleDescription(), "Change the appearance of this app only");
}
