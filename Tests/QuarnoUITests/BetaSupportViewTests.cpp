/*
 * Drives the support form through its widgets and checks what reaches the test server, the
 * clipboard and the front end. The front end holds the report type and the link to the service, so
 * the view, the menu items and the window all work through it. Sending is asynchronous: tests wait
 * for the request to arrive or for the view to become idle before they read the outcome. The
 * window tests cover its height, name and background, and that one window is reused.
 */
#include "QuarnoUI/BetaSupportView.h"

#include "QuarnoTestSupport/QtPrinting.h"
#include "QuarnoUI/BetaSupportWindow.h"
#include "QuarnoUI/FeedbackMenuItems.h"
#include "SupportFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quarno::test {
namespace {

using Response = HttpsTestServer::Response;

// Matches the end of the text because the counter begins with a number that changes. Hidden labels
// are found too, so visibility has to be checked separately.
QLabel* labelEndingWith(const QWidget& root, const QString& suffix) {
    for (QLabel* label : root.findChildren<QLabel*>())
        if (label->text().endsWith(suffix)) return label;
    return nullptr;
}

// Searches by the common base class, so checkable buttons and push buttons are both found by their
// exact title.
QAbstractButton* buttonTitled(const QWidget& root, const QString& title) {
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>())
        if (button->text() == title) return button;
    return nullptr;
}

class BetaSupportViewTests : public SupportFixture {
protected:
    // Processes events until the answer has been handled. A failed ASSERT leaves only this helper:
    // the test is marked as failed, but its body goes on.
    void waitUntilIdle(const BetaSupportView& view) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isSending(); }, patience));
    }
};

struct SendCase {
    const char* name;
    QString message;
    bool configured;
    bool enabled;
};

TEST_F(BetaSupportViewTests, SendButtonFollowsTheMessageAndTheService) {
    const QString emoji = QStringLiteral("\U0001F600");
    // The limit of 2000 counts UTF-16 units, as QString::size() does. An emoji of this kind takes
    // two, so 1000 of them fit and 1001 make 2002 and do not. A text of blanks alone cannot be
    // sent, however short it is.
    const SendCase cases[] = {
        {"empty", QString(), true, false},
        {"blanks and line breaks", QStringLiteral("  \n\t \n "), true, false},
        {"some text", QStringLiteral("It works"), true, true},
        {"some text, no service", QStringLiteral("It works"), false, false},
        {"2000 units", QString(2000, QChar(u'x')), true, true},
        {"2001 units", QString(2001, QChar(u'x')), true, false},
        {"2000 units with blanks around", QStringLiteral("  ") + QString(1996, QChar(u'x')) + QStringLiteral("\n\n"),
         true, true},
        {"1000 emoji are 2000 units", emoji.repeated(1000), true, true},
        {"1001 emoji are 2002 units", emoji.repeated(1001), true, false},
    };
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto frontEnd = makeSignals(c.configured);
        BetaSupportView view(*frontEnd, QStringLiteral("quarno Tirel"));
        view.setMessage(c.message);
        EXPECT_EQ(view.sendButton()->isEnabled(), c.enabled);
        EXPECT_EQ(BetaSupportView::canSend(c.message, false, c.configured), c.enabled);
        const QLabel* counter = labelEndingWith(view, QStringLiteral("/2000 characters"));
        ASSERT_NE(counter, nullptr);
        // The counter includes the blanks: 2 + 1996 letters + 2 line breaks reads 2000/2000.
        EXPECT_EQ(counter->text(), QString::number(c.message.size()) + QStringLiteral("/2000 characters"));
        // The view is never shown here, so isVisible() would be false for each label. isVisibleTo
        // tells whether the label would appear if the view did.
        EXPECT_EQ(labelEndingWith(view, BetaSupportView::notConfiguredText())->isVisibleTo(&view), !c.configured);
    }
}

TEST_F(BetaSupportViewTests, WhileSendingOnlyCopyingWorksAndTheLastResultStays) {
    auto frontEnd = makeSignals(true);
    // A held request gets no answer, which keeps the view in its sending state until releaseHeld
    // is called.
    server.setHandler([](const HttpsTestServer::Request&) { return Response::hold(); });
    BetaSupportView view(*frontEnd, QStringLiteral("quarno Tirel"));
    view.setMessage(QStringLiteral("  The chart <b>froze</b>.\n"));
    // Copying first puts a result text on the view, so the check after the click can show that
    // sending does not clear it.
    view.copy();
    view.sendButton()->click();

    EXPECT_TRUE(view.isSending());
    EXPECT_EQ(view.sendButton()->text(), QStringLiteral("Sending…"));
    EXPECT_FALSE(view.sendButton()->isEnabled());
    EXPECT_FALSE(view.editor()->isEnabled());
    EXPECT_FALSE(buttonTitled(view, QStringLiteral("Bug report"))->isEnabled());
    EXPECT_TRUE(view.copyButton()->isEnabled());
    EXPECT_EQ(view.result(), BetaSupportView::copiedText());

    // The click only starts the request, so the list may still be empty until this wait is over.
    ASSERT_TRUE(server.waitForRequests(1));
    const QJsonObject body = json(server.requests().at(0).body);
    EXPECT_EQ(server.requests().at(0).target, QByteArray("/api/v1/feedback"));
    // The blanks and the line break around the message are trimmed for sending, while the tags
    // inside go out as typed.
    EXPECT_EQ(body[u"message"].toString(), QStringLiteral("The chart <b>froze</b>."));
    EXPECT_EQ(body[u"category"].toString(), QStringLiteral("feedback"));
    server.releaseHeld(Response{});
    waitUntilIdle(view);
    EXPECT_EQ(view.sendButton()->text(), QStringLiteral("Send report"));
    EXPECT_TRUE(view.editor()->isEnabled());
}

struct OutcomeCase {
    int status;
    QString result;
    bool messageKept;
};

TEST_F(BetaSupportViewTests, TheServiceAnswerDecidesTheResultAndWhetherTheTextStays) {
    // The 2xx answers count as sent and clear the text. A 301 is treated as a failure like a 500,
    // and the message stays in the editor for another try.
    const OutcomeCase cases[] = {
        {200, BetaSupportView::sentText(), false},
        {204, BetaSupportView::sentText(), false},
        {301, BetaSupportView::failedText(), true},
        {500, BetaSupportView::failedText(), true},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.status);
        auto frontEnd = makeSignals(true);
        // The handler refers to this turn's case, and the wait further down keeps the exchange
        // within the turn.
        server.setHandler([&c](const HttpsTestServer::Request&) {
            Response response;
            response.status = c.status;
            return response;
        });
        BetaSupportView view(*frontEnd, QStringLiteral("quarno Tirel"));
        const QString typed = QStringLiteral("Please add a dark tray icon.");
        view.setMessage(typed);
        view.send();
        waitUntilIdle(view);

        EXPECT_EQ(view.result(), c.result);
        const QLabel* shown = labelEndingWith(view, c.result);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisibleTo(&view));
        EXPECT_EQ(shown->accessibleName(), c.result);
        EXPECT_EQ(view.message(), c.messageKept ? typed : QString());
        EXPECT_EQ(labelEndingWith(view, QStringLiteral("/2000 characters"))->text(),
                  c.messageKept ? QStringLiteral("28/2000 characters") : QStringLiteral("0/2000 characters"));
        // A cleared message disables the button again, while a kept one leaves it ready for a
        // retry.
        EXPECT_EQ(view.sendButton()->isEnabled(), c.messageKept);
    }
}

TEST_F(BetaSupportViewTests, AnUnreachableServiceKeepsTheMessage) {
    auto frontEnd = makeSignals(true);
    // The connection is closed without an answer, so the view has no status to judge by and must
    // treat that as a failure as well.
    server.setHandler([](const HttpsTestServer::Request&) { return Response::close(); });
    BetaSupportView view(*frontEnd, QStringLiteral("quarno Tirel"));
    view.setMessage(QStringLiteral("Crash on wake"));
    view.send();
    waitUntilIdle(view);
    EXPECT_EQ(view.result(), BetaSupportView::failedText());
    EXPECT_EQ(view.message(), QStringLiteral("Crash on wake"));
}

TEST_F(BetaSupportViewTests, CopyingPutsTheUntrimmedMessageAndTheAppDetailsOnTheClipboard) {
    // Copying must work with and without a configured service.
    for (bool configured : {true, false}) {
        SCOPED_TRACE(configured);
        auto frontEnd = makeSignals(configured);
        BetaSupportView view(*frontEnd, QStringLiteral("quarno Tirel"));
        view.setMessage(QStringLiteral(" Line one\nline two \n"));
        view.copyButton()->click();
        // Unlike the sent text, the copied one keeps its outer blanks. Two more line breaks set it
        // apart from the details that follow.
        EXPECT_EQ(QApplication::clipboard()->text(),
                  QStringLiteral(" Line one\nline two \n") + QStringLiteral("\n\n") + frontEnd->reviewedMetadata());
        EXPECT_EQ(view.result(), BetaSupportView::copiedText());
        EXPECT_EQ(view.message(), QStringLiteral(" Line one\nline two \n"));
        EXPECT_TRUE(server.requests().isEmpty());
    }
}

TEST_F(BetaSupportViewTests, TheReportTypeFollowsTheMenuAndKeepsTheText) {
    auto frontEnd = makeSignals(true);
    BetaSupportView view(*frontEnd, QStringLiteral("quarno Tirel"));
    // The menu items and the view know each other only through the front end: the item changes the
    // report type there and the view follows.
    FeedbackMenuItems items(*frontEnd);
    view.setMessage(QStringLiteral("Half-written"));
    EXPECT_NE(labelEndingWith(view, QStringLiteral("What would make this app better?")), nullptr);

    items.reportBug()->trigger();
    EXPECT_TRUE(buttonTitled(view, QStringLiteral("Bug report"))->isChecked());
    EXPECT_NE(labelEndingWith(view, QStringLiteral("What happened, and what did you expect?")), nullptr);
    EXPECT_EQ(view.message(), QStringLiteral("Half-written"));

    view.send();
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(json(server.requests().at(0).body)[u"category"].toString(), QStringLiteral("bug"));
    waitUntilIdle(view);

    // This is the other direction: a click in the view writes the type back to the front end.
    buttonTitled(view, QStringLiteral("Feedback"))->click();
    EXPECT_FALSE(frontEnd->feedbackIsBug());
}

TEST_F(BetaSupportViewTests, OutsideTextIsNeverReadAsMarkup) {
    auto frontEnd = makeSignals(true);
    BetaSupportView view(*frontEnd, QStringLiteral("<b>quarno</b> & <img src=x>"));
    // Qt labels guess the format by default and show tag-like text as rich text. Going through all
    // labels makes a new one without the plain format fail too.
    for (const QLabel* label : view.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    EXPECT_NE(labelEndingWith(view, QStringLiteral("<b>quarno</b> & <img src=x>")), nullptr);
}

// The height is the screen height less 100, held between 360 and 520: 619 gives 519, 500 gives
// 400, and 200 gives 360 instead of 100. Without a screen height it is 520.
TEST(BetaSupportWindowTests, HeightFollowsTheScreenWithinBounds) {
    const std::pair<std::optional<int>, int> cases[] = {
        {std::nullopt, 520}, {1080, 520}, {620, 520}, {619, 519}, {500, 400}, {460, 360}, {200, 360},
    };
    for (const auto& [screen, height] : cases) EXPECT_EQ(BetaSupportWindow::contentHeight(screen), height);
}

TEST_F(BetaSupportViewTests, TheWindowWearsTheCanvasTheAppGivesIt) {
    auto frontEnd = makeSignals(true);
    // The factory is set for the class and not for one window, so it is cleared below before the
    // plain window is made. Its widget has no parent at first; findChild sees it only once the
    // window has taken it into its own tree.
    BetaSupportWindow::setBackground([] {
        auto* canvas = new QWidget;
        canvas->setObjectName(QStringLiteral("the app's canvas"));
        return canvas;
    });
    BetaSupportWindow themed(*frontEnd, QStringLiteral("quarno Tirel"), 1000);
    EXPECT_NE(themed.findChild<QWidget*>(QStringLiteral("the app's canvas")), nullptr);
    BetaSupportWindow::setBackground({});
    BetaSupportWindow plain(*frontEnd, QStringLiteral("quarno Tirel"), 1000);
    EXPECT_EQ(plain.findChild<QWidget*>(QStringLiteral("the app's canvas")), nullptr);
}

TEST(BetaSupportWindowTests, AppNameFallsBackFromDisplayNameToNameToQuarno) {
    // A display name that is not a string, here the number 3, counts as missing, so the plain name
    // is used.
    const std::pair<QJsonObject, QString> cases[] = {
        {{{BundleInfo::displayNameKey, "Shown"}, {BundleInfo::nameKey, "Named"}}, QStringLiteral("Shown")},
        {{{BundleInfo::displayNameKey, 3}, {BundleInfo::nameKey, "Named"}}, QStringLiteral("Named")},
        {{}, QStringLiteral("Quarno")},
    };
    for (const auto& [keys, name] : cases)
        EXPECT_EQ(BetaSupportWindow::appName(BundleInfo::fromJson(keys, QString())), name);
}

TEST_F(BetaSupportViewTests, TheWindowIsMadeOnceAndKeepsTheTextWhenClosed) {
    auto frontEnd = makeSignals(true);
    BetaSupportWindow::attach(*frontEnd);
    frontEnd->showSupport(false);
    // showSupport does not hand back the window, so it is looked up: first as the active window,
    // which depends on the platform giving it focus, then among the visible top-level widgets.
    auto* window = qobject_cast<BetaSupportWindow*>(QApplication::activeWindow());
    if (!window) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<BetaSupportWindow*>(top); found && found->isVisible()) window = found;
    }
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Feedback"));
    EXPECT_EQ(window->width(), BetaSupportWindow::contentWidth);
    window->view()->setMessage(QStringLiteral("Still here"));
    // Closing must only hide the window. The same pointer is used afterwards, and the text typed
    // above has to survive.
    window->close();
    EXPECT_FALSE(window->isVisible());

    BetaSupportWindow::attach(*frontEnd); // again: still the same window
    frontEnd->showSupport(true);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->view()->message(), QStringLiteral("Still here"));
    EXPECT_TRUE(frontEnd->feedbackIsBug());
    int windows = 0;
    // The cast gives null for other classes, so the sum counts support windows, hidden ones
    // included. After two attaches and two shows there must still be one.
    for (QWidget* top : QApplication::topLevelWidgets()) windows += qobject_cast<BetaSupportWindow*>(top) != nullptr;
    EXPECT_EQ(windows, 1);
}

} // namespace
} // namespace quarno::test
