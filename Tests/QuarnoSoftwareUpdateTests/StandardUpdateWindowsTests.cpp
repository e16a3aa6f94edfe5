/*
 * Drives the update windows without a user: each test opens one through StandardUpdateWindows,
 * reaches its widgets by type or button text, clicks or rejects, and checks what came back through
 * the callback. The callbacks write into locals of the test, so an answer delivered twice shows up
 * as an extra element or a count that is too high.
 */
#include "QuarnoPlatform/SoftwareUpdate/StandardUpdateWindows.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace quarno {
namespace {

UpdateItem item() {
    return UpdateItem{*BuildNumber::parse(QStringLiteral("7")),
                      QStringLiteral("1.7"),
                      QUrl("https://example.org/a"),
                      10,
                      QByteArray(64, 's'),
                      QStringLiteral("<img src=\"https://example.org/x.png\"> <b>notes</b>")};
}

// Matches the whole label exactly and gives null when no button carries it, so a reworded button
// shows up as a failed assertion where the result is tested.
QPushButton* button(QDialog* window, const QString& text) {
    for (auto* candidate : window->findChildren<QPushButton*>())
        if (candidate->text() == text) return candidate;
    return nullptr;
}

TEST(StandardUpdateWindows, OfferShowsNotesAsPlainTextAndAnswersOnce) {
    StandardUpdateWindows windows(QStringLiteral("quarno Tirel"));
    std::vector<UpdateWindows::FoundChoice> answers;
    windows.showUpdateFound(item(), QStringLiteral("6"), [&](auto choice) { answers.push_back(choice); });
    QDialog* window = windows.currentWindow();
    ASSERT_TRUE(window);
    auto* notes = window->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(notes);
    // The notes hold HTML on purpose. Rendered as rich text, they would lose their tags in
    // toPlainText() and no longer equal the source string.
    EXPECT_EQ(notes->toPlainText(), item().notes);
    EXPECT_TRUE(notes->isReadOnly());
    // A QLabel left at its default guesses the format from its text, so markup in a version or
    // title could be rendered; each label must be set to plain text.
    for (auto* label : window->findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);

    ASSERT_TRUE(button(window, QStringLiteral("Install Update")));
    button(window, QStringLiteral("Install Update"))->click();
    // A second way of answering the same window, after the click: the list must still hold the one
    // install.
    window->reject();
    EXPECT_EQ(answers, std::vector{UpdateWindows::FoundChoice::install});
    windows.dismiss();
    EXPECT_FALSE(windows.currentWindow());
}

TEST(StandardUpdateWindows, ClosingTheReadyPromptCountsAsDismissed) {
    StandardUpdateWindows windows(QStringLiteral("quarno Tirel"));
    std::vector<UpdateWindows::ReadyChoice> answers;
    windows.showReadyToInstall(item(), [&](auto choice) { answers.push_back(choice); });
    ASSERT_TRUE(windows.currentWindow());
    // QDialog also runs reject() for Escape, so this stands for leaving the prompt without
    // pressing a button.
    windows.currentWindow()->reject();
    EXPECT_EQ(answers, std::vector{UpdateWindows::ReadyChoice::dismissed});
}

// The checking window and the download window after the download: a bar that runs without
// a figure, and Cancel that answers once.
TEST(StandardUpdateWindows, CheckingAndUnpackingShowARunningBarWithCancel) {
    StandardUpdateWindows windows(QStringLiteral("quarno Tirel"));
    int cancels = 0;
    windows.showChecking([&] { ++cancels; });
    ASSERT_TRUE(windows.currentWindow());
    auto* bar = windows.currentWindow()->findChild<QProgressBar*>();
    ASSERT_TRUE(bar);
    // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator instead of a
    // percentage.
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_TRUE(windows.currentWindow()->findChild<QLabel*>()->text().startsWith(u"Checking for updates"));
    ASSERT_TRUE(button(windows.currentWindow(), QStringLiteral("Cancel")));
    button(windows.currentWindow(), QStringLiteral("Cancel"))->click();
    windows.currentWindow()->reject();
    EXPECT_EQ(cancels, 1);

    windows.showDownloadStarted(item(), [&] { ++cancels; });
    bar = windows.currentWindow()->findChild<QProgressBar*>();
    EXPECT_EQ(bar->maximum(), 1000);
    // The bar pointer is kept across this call, so staging has to go on in the same window with
    // the same bar; a replaced window would leave the pointer dangling.
    windows.showStaging();
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_TRUE(windows.currentWindow()->findChild<QLabel*>()->text().startsWith(u"Checking and unpacking"));
    button(windows.currentWindow(), QStringLiteral("Cancel"))->click();
    // The counter carries on from the checking window: 1 from there plus 1 from here.
    EXPECT_EQ(cancels, 2);
}

} // namespace
} // namespace quarno
