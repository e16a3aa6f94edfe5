/*
 * Checks the update settings form and the window that hosts it, using a recording signals object
 * in place of the real front end. The first test reads the form's widgets when no update source is
 * configured; the second follows one window through opening, closing and reopening.
 */
#include "QuarnoDistribution/AppDistributionSettings.h"
#include "QuarnoDistribution/AppUpdates.h"
#include "QuarnoDistribution/PendingTerminalUpdateNotice.h"
#include "QuarnoDistribution/PendingWorkUpdateNotice.h"
#include "QuarnoUI/SupportSettingsFooter.h"

#include "RecordingUpdateSignals.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace quarno {
namespace {

TEST(AppDistributionSettings, WithNothingConfiguredShowsTheTogglesCheckStatusAndNote) {
    testing::RecordingUpdateSignals usage;
    AppUpdates updates(usage);
    AppDistributionSettings form(updates, false);
    // isVisible is true only once the widget and its parents are shown, so the visibility checks
    // below depend on this call.
    form.show();
    EXPECT_EQ(form.size(), QSize(520, 540));
    EXPECT_EQ(form.automaticChecksToggle()->text(), "Automatically check for updates");
    EXPECT_EQ(form.automaticDownloadsToggle()->text(), "Download updates automatically");
    EXPECT_EQ(form.checkButton()->text(), "Check for Updates…");
    EXPECT_EQ(form.statusLabel()->text(), AppUpdates::notPublishedText());
    // Plain text means that markup in a status message would be shown as typed, not interpreted.
    EXPECT_EQ(form.statusLabel()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(form.automaticChecksToggle()->isEnabled());
    EXPECT_FALSE(form.automaticDownloadsToggle()->isEnabled());
    EXPECT_FALSE(form.checkButton()->isEnabled());
    EXPECT_FALSE(form.closeSessionsButton()->isVisible());
    EXPECT_FALSE(form.workButton()->isVisible());
    bool noteShown = false;
    // The note has no accessor of its own, so it is looked for by its text among all labels of the
    // form.
    for (auto* label : form.findChildren<QLabel*>()) noteShown |= label->text() == AppDistributionSettings::noteText();
    EXPECT_TRUE(noteShown);
    ASSERT_TRUE(form.footer());
    EXPECT_TRUE(form.footer()->isVisible());

    PendingWorkUpdateNotice work(updates);
    PendingTerminalUpdateNotice terminal(updates);
    EXPECT_TRUE(work.isHidden());
    EXPECT_TRUE(terminal.isHidden());
}

// The pointer taken after the first call is compared after each later one, so a window rebuilt on
// reopening would fail the test.
TEST(AppUpdatesWindow, OneSettingsWindowKeptAcrossClosing) {
    testing::RecordingUpdateSignals usage;
    AppUpdates updates(usage);
    updates.showPreferences();
    QWidget* window = updates.settingsWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Update Settings");
    EXPECT_EQ(window->size(), QSize(520, 540));
    EXPECT_TRUE(window->isVisible());
    // Called while the window is still open: it must reuse that window, not open a second one.
    updates.showPreferences();
    EXPECT_EQ(updates.settingsWindow(), window);
    window->close();
    // Lets events posted by the close run before the window is looked at again.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    updates.showPreferences();
    EXPECT_EQ(updates.settingsWindow(), window);
    EXPECT_TRUE(window->isVisible());
}

} // namespace
} // namespace quarno
